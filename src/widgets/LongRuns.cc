#include "widgets/LongRuns.h"

#include <gtkmm/texttagtable.h>
#include <sigc++/adaptors/track_obj.h>

#include <utility>

#include "core/LineBreaks.h"

namespace widgets {
namespace {

// The tag that gspell (like GtkSourceView) leaves unchecked: a word that
// begins under it is skipped.
constexpr const char* kNoSpellCheckTag = "gtksourceview:context-classes:no-spell-check";

// The paragraph holding `where`: its first character, and where its text ends.
Gtk::TextIter ParagraphStart(Gtk::TextIter where) {
  where.set_line_offset(0);
  return where;
}

Gtk::TextIter ParagraphEnd(Gtk::TextIter where) {
  if (!where.ends_line()) where.forward_to_line_end();
  return where;
}

// Whether any of [from, to) carries `tag`; quick where the text has no toggle of it.
bool Touches(Gtk::TextIter from, const Gtk::TextIter& to, const Glib::RefPtr<Gtk::TextTag>& tag) {
  return from.has_tag(tag) || (from.forward_to_tag_toggle(tag) && from < to);
}

}  // namespace

LongRuns::LongRuns(Gtk::TextBuffer& buffer) : m_buffer(buffer) {
  // Tags set on a paragraph's range override the view's wrap mode there.
  m_charWrapped = m_buffer.create_tag();
  m_charWrapped->property_wrap_mode() = Gtk::WRAP_CHAR;
  m_unwrapped = m_buffer.create_tag();
  m_unwrapped->property_wrap_mode() = Gtk::WRAP_NONE;
  m_notWords = m_buffer.get_tag_table()->lookup(kNoSpellCheckTag);
  if (!m_notWords) m_notWords = m_buffer.create_tag(kNoSpellCheckTag);
  // GTK inserts text copied or dragged within the field with the tags it had
  // where it came from, after the insertion's handlers have looked at its
  // paragraphs: a part of a long run would take that run's wrapping into an
  // ordinary paragraph, and its words would go unchecked there.
  using Tag = Glib::RefPtr<Gtk::TextTag>;
  m_buffer.signal_apply_tag().connect(
      sigc::track_obj([this](const Tag& tag, const Gtk::TextIter&,
                             const Gtk::TextIter&) { Guard(tag, "apply-tag"); },
                      *this),
      false);
  m_buffer.signal_remove_tag().connect(
      sigc::track_obj([this](const Tag& tag, const Gtk::TextIter&,
                             const Gtk::TextIter&) { Guard(tag, "remove-tag"); },
                      *this),
      false);
}

void LongRuns::Guard(const Glib::RefPtr<Gtk::TextTag>& tag, const char* signal) {
  if (!m_marking && (tag == m_charWrapped || tag == m_unwrapped || tag == m_notWords)) {
    g_signal_stop_emission_by_name(m_buffer.gobj(), signal);
  }
}

void LongRuns::WrapAtAnyLength() {
  m_wrapAtAnyLength = true;
  Update(0, m_buffer.get_line_count() - 1);
}

void LongRuns::Update(int first, int last) {
  // Word wrapping looks for a place to break before it breaks inside a word,
  // and over a long run without one that search grows with the square of the
  // run (a 100,000-character run took half a minute). Breaking between any
  // two characters instead lays the whole paragraph out again at each
  // keystroke in it, quick enough up to kLongestParagraphCharWrapped
  // characters: a longer paragraph is not wrapped at all, and the field
  // scrolls sideways for it alone. As no word is that long, the run itself is
  // not spell-checked; nor is a paragraph with too many words for the spell
  // checker. Chinese and Japanese text may break at every character: it
  // wraps as words.
  // Put back as it was, not cleared: a look nested in another (a handler of
  // the buffer's tags that looks again) must leave the outer one marking.
  struct Marking {
    bool& marking;
    const bool was;
    ~Marking() { marking = was; }
  } marking{m_marking, std::exchange(m_marking, true)};
  for (int line = first; line <= last; ++line) {
    const Gtk::TextIter start = m_buffer.get_iter_at_line(line), end = ParagraphEnd(start);
    Gtk::TextIter next = end;
    next.forward_line();
    const auto runs =
        core::UnbreakableRunsLongerThan(m_buffer.get_slice(start, end).raw(), kLongestWordWrapped);
    const std::size_t length = static_cast<std::size_t>(end.get_line_offset());
    std::size_t words = length;
    for (const core::UnbreakableRun& run : runs) words -= run.length;
    const bool tooManyWords = words > kLongestWordsSpellChecked;
    for (const auto& tag : {m_charWrapped, m_unwrapped}) {
      if (Touches(start, next, tag)) m_buffer.remove_tag(tag, start, next);
    }
    if (tooManyWords) {
      Cover(start, end);
      if (Touches(end, next, m_notWords)) m_buffer.remove_tag(m_notWords, end, next);
    } else if (Touches(start, next, m_notWords)) {
      m_buffer.remove_tag(m_notWords, start, next);
    }
    if (runs.empty()) continue;
    const bool charWrapped = m_wrapAtAnyLength || length <= kLongestParagraphCharWrapped;
    m_buffer.apply_tag(charWrapped ? m_charWrapped : m_unwrapped, start, end);
    if (tooManyWords) continue;
    const int offset = start.get_offset();
    for (const core::UnbreakableRun& run : runs) {
      const int from = offset + static_cast<int>(run.first);
      m_buffer.apply_tag(m_notWords, m_buffer.get_iter_at_offset(from),
                         m_buffer.get_iter_at_offset(from + static_cast<int>(run.length)));
    }
  }
}

void LongRuns::Cover(Gtk::TextIter at, const Gtk::TextIter& end) {
  // Marked where it is not yet, and nowhere else: a change to the mark has the
  // spell checker look over what it covers again, and the view lay it out
  // again, which over a whole long paragraph at every key typed in it would
  // cost ten times the key.
  while (at < end) {
    if (at.has_tag(m_notWords)) {
      if (!at.forward_to_tag_toggle(m_notWords)) break;
      continue;
    }
    Gtk::TextIter gapEnd = at;
    if (!gapEnd.forward_to_tag_toggle(m_notWords) || gapEnd > end) gapEnd = end;
    m_buffer.apply_tag(m_notWords, at, gapEnd);
    at = gapEnd;
  }
}

bool LongRuns::InLongRunParagraph(const Gtk::TextIter& where) const {
  const Gtk::TextIter start = ParagraphStart(where);
  return start.has_tag(m_charWrapped) || start.has_tag(m_unwrapped);
}

bool LongRuns::InUnwrappedParagraph(const Gtk::TextIter& where) const {
  return ParagraphStart(where).has_tag(m_unwrapped);
}

bool LongRuns::AnyUnwrapped() const {
  return Touches(m_buffer.begin(), m_buffer.end(), m_unwrapped);
}

bool LongRuns::TooLongToCheck() const {
  // Each tagged range is one paragraph's text.
  const auto& tag = m_wrapAtAnyLength ? m_charWrapped : m_unwrapped;
  for (Gtk::TextIter at = m_buffer.begin(); at.starts_tag(tag) || at.forward_to_tag_toggle(tag);) {
    if (static_cast<std::size_t>(ParagraphEnd(at).get_line_offset()) >
        kLongestParagraphSpellChecked) {
      return true;
    }
    if (!at.forward_to_tag_toggle(tag) || at.is_end()) break;
  }
  return false;
}

}  // namespace widgets
