// Runs of text too long to wrap as words, and the paragraphs that hold them,
// marked with tags in a text field's buffer: each such paragraph wraps
// between characters or not at all, and the run is not spell-checked, while
// every other paragraph wraps and is checked as the field says. A paragraph
// with more words than the spell checker gets through quickly is not checked
// at all. These marks are set by LongRuns alone: text copied or dragged
// within the field comes without those it had where it came from.
#pragma once

#include <gtkmm/textbuffer.h>
#include <gtkmm/texttag.h>
#include <sigc++/trackable.h>

#include <cstddef>

namespace widgets {

// Longest run, in characters, between places where a line may break that a
// text area wraps and spell-checks as words.
inline constexpr std::size_t kLongestWordWrapped = 1000;
// Longest paragraph, in characters, whose run too long for word wrapping is
// broken between characters instead of scrolling sideways, in a field that is
// typed in: a keystroke in it then lays out the whole paragraph, broken at
// every line, for some 15 ms at this length (and ten times that at 100,000).
// Paragraphs elsewhere in the field cost nothing of that.
inline constexpr std::size_t kLongestParagraphCharWrapped = 10000;
// Longest paragraph with such a run, in characters, while which the field
// stays spell-checked: the spell checker looks over the whole paragraph
// around every change in it, which adds some 15 ms to a keystroke at this
// length (and 90 ms at 100,000).
inline constexpr std::size_t kLongestParagraphSpellChecked = 30000;
// Most characters of a paragraph outside its long runs that are spell-checked.
// The checker looks over every paragraph in view whole, and a word the
// dictionary does not know costs it about a millisecond: a 64 KiB paragraph
// of them held the window for ten seconds. At this length a paragraph of
// such words takes a quarter of a second, and no more than one and a bit
// are looked at as the window opens. A paragraph with more is not checked.
inline constexpr std::size_t kLongestWordsSpellChecked = 1500;

class LongRuns : public sigc::trackable {
 public:
  // Marks in `buffer`, which must outlive this.
  explicit LongRuns(Gtk::TextBuffer& buffer);
  // Paragraphs with a long run are broken between characters whatever their
  // length from now on: for fields only read, where no keystroke lays them
  // out again. The whole text is looked at again.
  void WrapAtAnyLength();
  // Looks again at the paragraphs from line `first` to line `last`, after a
  // change to them.
  void Update(int first, int last);
  // Whether the paragraph holding `where` has a run too long for word wrapping.
  bool InLongRunParagraph(const Gtk::TextIter& where) const;
  // Whether the paragraph holding `where` is left unwrapped.
  bool InUnwrappedParagraph(const Gtk::TextIter& where) const;
  // Whether any paragraph is left unwrapped.
  bool AnyUnwrapped() const;
  // Whether a paragraph with a long run is too long for spell checking as the
  // user types.
  bool TooLongToCheck() const;

 private:
  // Marks all of [at, end) as not spell-checked.
  void Cover(Gtk::TextIter at, const Gtk::TextIter& end);
  // Keeps the marks to Update: any other change to them is stopped.
  void Guard(const Glib::RefPtr<Gtk::TextTag>& tag, const char* signal);

  Gtk::TextBuffer& m_buffer;
  Glib::RefPtr<Gtk::TextTag> m_charWrapped;  // paragraphs broken between characters
  Glib::RefPtr<Gtk::TextTag> m_unwrapped;    // paragraphs not wrapped at all
  Glib::RefPtr<Gtk::TextTag> m_notWords;     // the long runs, which the spell checker skips
  bool m_wrapAtAnyLength = false;
  bool m_marking = false;  // Update is setting the marks
};

}  // namespace widgets
