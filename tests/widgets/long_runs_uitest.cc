// The marks that LongRuns keeps on a text buffer's long runs, which only it
// may set or clear.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>

#include "widgets/LongRuns.h"

namespace {

// Another handler of the buffer's tags looks again at one paragraph while
// the marks of another are being set: the outer look still sets all of them.
TEST(LongRunsMarks, ALookInsideAnotherLeavesTheOuterOneMarking) {
  const Glib::RefPtr<Gtk::TextBuffer> buffer = Gtk::TextBuffer::create();
  const std::string run(widgets::kLongestWordWrapped + 1, 'x');
  buffer->set_text(run + "\n" + run);
  widgets::LongRuns runs(*buffer.get());
  bool nested = false;
  buffer->signal_apply_tag().connect(
      [&](const Glib::RefPtr<Gtk::TextTag>&, const Gtk::TextIter&, const Gtk::TextIter&) {
        if (nested) return;
        nested = true;
        runs.Update(0, 0);
      });
  runs.Update(1, 1);
  ASSERT_TRUE(nested);
  const Glib::RefPtr<Gtk::TextTag> notWords =
      buffer->get_tag_table()->lookup("gtksourceview:context-classes:no-spell-check");
  ASSERT_TRUE(notWords);
  EXPECT_TRUE(buffer->get_iter_at_line(0).has_tag(notWords));
  EXPECT_TRUE(buffer->get_iter_at_line(1).has_tag(notWords));
}

}  // namespace
