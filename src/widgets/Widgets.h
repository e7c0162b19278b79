// The controls the windows share beyond GTK's own: a painted picture area, a
// picture that works as a button, and a multi-line text field.
#pragma once

#include <gdkmm/dragcontext.h>
#include <gtkmm/button.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <cstddef>
#include <functional>
#include <string>

#include "core/Color.h"
#include "desktop/Pictures.h"
#include "widgets/LongRuns.h"

namespace widgets {

using core::Color;

// Dark pictures (the copy buttons' clipboard) are painted in this colour on a dark appearance.
inline constexpr Color kPictureOnDarkTint{0xE0, 0xE0, 0xE0};

// A picture button or painted area: draws its backdrop, then whatever its
// paint handler adds, and reports clicks.
class Canvas : public Gtk::DrawingArea {
 public:
  Canvas();
  // Paints `picture` stretched over the whole area from now on; an empty one
  // paints nothing.
  void SetBackdrop(const Picture& picture);
  // Raised at each draw, after the backdrop is painted.
  sigc::signal<void(const Cairo::RefPtr<Cairo::Context>&)>& signal_paint() { return m_paint; }
  // Raised with the position of each press of the first mouse button.
  sigc::signal<bool(int, int)>& signal_mouse_down() { return m_mouseDown; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;

 private:
  Picture m_backdrop;
  sigc::signal<void(const Cairo::RefPtr<Cairo::Context>&)> m_paint;
  sigc::signal<bool(int, int)> m_mouseDown;
};

// A picture that works as a push button: it takes the keyboard focus, Space
// and Enter press it, screen readers see a button they can press, and it
// reports each press as a mouse-down at (0, 0). Only its picture is drawn,
// light on a dark appearance so that it stays visible there.
class PictureButton : public Gtk::Button {
 public:
  PictureButton();
  // Paints `picture` stretched over the whole button from now on.
  void SetBackdrop(const Picture& picture);
  // Raised at each press, by mouse or key, always with (0, 0).
  sigc::signal<bool(int, int)>& signal_mouse_down() { return m_mouseDown; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_clicked() override;
  // The size is the form's: the theme's button padding plays no part.
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  Picture m_backdrop;
  sigc::signal<bool(int, int)> m_mouseDown;
};

// A multi-line text field with a scroll bar. Its words wrap; a paragraph with
// a run too long for that is marked to wrap otherwise (LongRuns).
class TextArea : public Gtk::ScrolledWindow {
 public:
  TextArea();
  // The whole text of the field.
  std::string Text() const;
  // Replaces the text; the same text again changes nothing and raises no
  // change signal.
  void SetText(const std::string& text);
  // The text colour and the background behind it, replacing the last ones.
  void SetColors(Color text, Color back);
  // The text view inside, for its buffer, signals and focus.
  Gtk::TextView& View() { return m_view; }
  // Underlines misspelt words, from once the field has first been drawn on.
  void CheckSpelling();
  // Text put in at once by the user (pasted, dropped, or an input method's
  // word) is cut where a character ends so that the field holds at most
  // `bytes`; typed keys are let in one by one, and text dragged from one
  // place in the field to another is moved whole. Text moved in from
  // elsewhere that is cut is copied instead: its source keeps all of it.
  // Once such a cut has been made, `cut` is called from the main loop with
  // the number of characters of that paste or drop let in, and may run the
  // main loop itself (a message box).
  void HoldAtMost(std::size_t bytes, std::function<void(std::size_t)> cut);
  // A run too long to wrap at a blank wraps between characters instead of
  // scrolling sideways, however long its paragraph: for fields only read,
  // where no keystroke lays the paragraph out again. Other fields do so only
  // up to kLongestParagraphCharWrapped characters.
  void WrapLongRuns();

 private:
  void SetUpSpelling();
  // After a change to the paragraphs from line `first` to line `last`, which
  // left `where` at its place.
  void Changed(int first, int last, const Gtk::TextIter& where);
  // A sideways scroll bar only while a paragraph is left unwrapped.
  void ChooseScrolling();
  // Spell checking pauses while a paragraph is too long for it.
  void ChooseSpelling();
  // Lays out the paragraph at `where` once for both measuring and drawing.
  void LayOutChange(const Gtk::TextIter& where);
  // Backspace in an unwrapped paragraph, where that is quick; false leaves it to the view.
  bool Backspace();
  // Before `length` bytes of `text` go in at `where`: false when they were
  // put in cut instead.
  bool Admit(GtkTextIter* where, const char* text, int length);
  // Says that what the user put in was cut, and how many characters of it went in.
  void SayCut(std::size_t letIn);

  Gtk::TextView m_view;
  LongRuns m_longRuns;
  Glib::RefPtr<Gtk::CssProvider> m_colors;
  sigc::connection m_firstDraw;  // until spell checking is asked for
  std::size_t m_mostBytes = 0;   // 0 for no bound
  std::function<void(std::size_t)> m_cut;
  int m_userActions = 0;     // nesting of the user's edits under way
  std::size_t m_letIn = 0;   // characters the edit under way has put in
  bool m_cutAct = false;     // the edit under way was cut
  bool m_moving = false;     // a drop moving text within the field
  bool m_admitting = false;  // putting in text cut to fit
  bool m_spelling = false;   // the dictionary is attached
  // A drop moving text in from elsewhere, while the view puts it in, and its time.
  Glib::RefPtr<Gdk::DragContext> m_movedIn;
  guint32 m_movedInTime = 0;
};

}  // namespace widgets
