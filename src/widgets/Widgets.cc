// The form's own controls: the picture canvas, the picture button and the text area.
#include "widgets/Widgets.h"

#include <gdkmm/general.h>
#include <glibmm/main.h>

#include "core/Utf8.h"
#include "desktop/Appearance.h"
#include "desktop/SpellLibrary.h"
#include "widgets/Cairo.h"
#include "widgets/Events.h"

namespace widgets {
namespace {

// Pictures come in their nominal size or twice it: fit them to the control.
// With `tint`, only the picture's shape is painted, in that colour.
void PaintPicture(const Cairo::RefPtr<Cairo::Context>& cr, const Picture& picture, int width,
                  int height, const Color* tint = nullptr) {
  if (!picture || picture->get_width() <= 0 || picture->get_height() <= 0) return;
  cr->save();
  cr->scale(static_cast<double>(width) / picture->get_width(),
            static_cast<double>(height) / picture->get_height());
  Gdk::Cairo::set_source_pixbuf(cr, picture, 0, 0);
  if (tint) {
    auto shape = cr->get_source();
    widgets::SetSourceColor(cr, *tint);
    cr->mask(shape);
  } else {
    cr->paint();
  }
  cr->restore();
}

}  // namespace

Canvas::Canvas() {
  add_events(Gdk::BUTTON_PRESS_MASK);
  set_can_focus(false);
}

void Canvas::SetBackdrop(const Picture& picture) {
  m_backdrop = picture;
  queue_draw();
}

bool Canvas::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  PaintPicture(cr, m_backdrop, get_allocated_width(), get_allocated_height());
  m_paint.emit(cr);
  return true;
}

bool Canvas::on_button_press_event(GdkEventButton* event) {
  if (!widgets::IsLeftClick(event)) return false;
  m_mouseDown.emit(static_cast<int>(event->x), static_cast<int>(event->y));
  return true;
}

PictureButton::PictureButton() {
  set_can_focus(true);
  set_focus_on_click(false);
  set_relief(Gtk::RELIEF_NONE);
}

void PictureButton::SetBackdrop(const Picture& picture) {
  m_backdrop = picture;
  queue_draw();
}

bool PictureButton::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const int width = get_allocated_width(), height = get_allocated_height();
  PaintPicture(cr, m_backdrop, width, height,
               desktop::IsDarkMode() ? &kPictureOnDarkTint : nullptr);
  if (has_visible_focus()) get_style_context()->render_focus(cr, 0, 0, width, height);
  return true;
}

void PictureButton::on_clicked() {
  m_mouseDown.emit(0, 0);
}

void PictureButton::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = 0;
}

void PictureButton::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = 0;
}

TextArea::TextArea()
    : m_longRuns(*m_view.get_buffer().get()), m_colors(Gtk::CssProvider::create()) {
  // No horizontal scroll bar, and no width asked for the text: a wrapping view
  // asks for the width it last wrapped at, which would hold the field, and the
  // window around it, to that width when the window is made narrower.
  set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_ALWAYS);
  set_shadow_type(Gtk::SHADOW_IN);
  m_view.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  auto buffer = m_view.get_buffer();
  // After the buffer's own handlers, once the text has changed. Only the
  // paragraphs the change touched are looked at again.
  buffer->signal_insert().connect(
      [this](const Gtk::TextIter& end, const Glib::ustring& text, int) {
        const int start = end.get_offset() - static_cast<int>(text.size());
        Changed(m_view.get_buffer()->get_iter_at_offset(start).get_line(), end.get_line(), end);
      },
      true);
  buffer->signal_erase().connect(
      [this](const Gtk::TextIter& start, const Gtk::TextIter&) {
        Changed(start.get_line(), start.get_line(), start);
      },
      true);
  // Before the buffer's own handler, to cut what the user puts in.
  g_signal_connect(buffer->gobj(), "insert-text",
                   G_CALLBACK(+[](GtkTextBuffer* b, GtkTextIter* where, gchar* text, gint length,
                                  gpointer area) {
                     if (!static_cast<TextArea*>(area)->Admit(where, text, length)) {
                       g_signal_stop_emission_by_name(b, "insert-text");
                     }
                   }),
                   this);
  // A paste or drop is one user action, however many inserts GTK makes of it.
  buffer->signal_begin_user_action().connect([this] {
    if (m_userActions++ == 0) {
      m_letIn = 0;
      m_cutAct = false;
    }
  });
  buffer->signal_end_user_action().connect([this] {
    if (m_userActions == 0 || --m_userActions > 0 || !m_cutAct) return;
    m_cutAct = false;
    // From the main loop: a message box must not run it inside the buffer's signal.
    Glib::signal_idle().connect_once(sigc::bind(sigc::mem_fun(*this, &TextArea::SayCut), m_letIn));
  });
  // Text dragged from this view to another place in it is deleted where it
  // was once it has gone in: the field grows no longer, and none of it is cut.
  // Text moved here from elsewhere is deleted there once the view's handler
  // has put it in, unless a cut makes the drop a copy (Admit).
  m_view.signal_drag_data_received().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>& context, int, int, const Gtk::SelectionData&,
             guint, guint time) {
        const bool move = context->get_selected_action() == Gdk::ACTION_MOVE;
        const bool within =
            gtk_drag_get_source_widget(context->gobj()) == GTK_WIDGET(m_view.gobj());
        m_moving = move && within;
        if (move && !within) {
          m_movedIn = context;
          m_movedInTime = time;
        }
      },
      false);
  m_view.signal_drag_data_received().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>&, int, int, const Gtk::SelectionData&, guint,
             guint) {
        m_moving = false;
        m_movedIn.reset();
      },
      true);
  g_signal_connect(m_view.gobj(), "backspace", G_CALLBACK(+[](GtkTextView* view, gpointer area) {
                     if (static_cast<TextArea*>(area)->Backspace()) {
                       g_signal_stop_emission_by_name(view, "backspace");
                     }
                   }),
                   this);
  m_view.set_accepts_tab(false);  // Tab moves on to the next control
  m_view.set_left_margin(4);
  m_view.set_right_margin(4);
  m_view.get_style_context()->add_provider(m_colors, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  add(m_view);
}

std::string TextArea::Text() const {
  return m_view.get_buffer()->get_text(true);
}

void TextArea::SetText(const std::string& text) {
  // Setting the same text again must not count as a change.
  if (Text() != text) m_view.get_buffer()->set_text(text);
}

void TextArea::CheckSpelling() {
  // Loading the dictionary is a good part of the start-up's time: it waits
  // until the field has been drawn. Waiting for it to be mapped is not enough:
  // the window draws only once the X server has answered its mapping, and the
  // main loop would load the dictionary while it waits for that.
  m_firstDraw = m_view.signal_draw().connect(
      [this](const Cairo::RefPtr<Cairo::Context>&) {
        m_firstDraw.disconnect();
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &TextArea::SetUpSpelling));
        return false;
      },
      false);
}

void TextArea::WrapLongRuns() {
  m_longRuns.WrapAtAnyLength();
  ChooseScrolling();
}

void TextArea::SetUpSpelling() {
  // Misspelt words are underlined, with suggestions and the language in the
  // context menu. Without the library the field simply goes unchecked. The
  // frame just drawn goes to the X server first, so that it shows meanwhile.
  if (auto display = m_view.get_display()) display->flush();
  const desktop::SpellLibrary* spell = desktop::Spelling();
  if (!spell) return;
  GspellChecker* checker = spell->checker_new(nullptr);
  spell->text_buffer_set_spell_checker(
      spell->text_buffer_get_from_gtk_text_buffer(m_view.get_buffer()->gobj()), checker);
  g_object_unref(checker);
  spell->text_view_set_enable_language_menu(spell->text_view_get_from_gtk_text_view(m_view.gobj()),
                                            TRUE);
  m_spelling = true;
  ChooseSpelling();
}

void TextArea::Changed(int first, int last, const Gtk::TextIter& where) {
  m_longRuns.Update(first, last);
  ChooseScrolling();
  ChooseSpelling();
  LayOutChange(where);
}

void TextArea::ChooseScrolling() {
  // An unwrapped paragraph would otherwise widen the field, and the window,
  // to its length.
  const Gtk::PolicyType sideways =
      m_longRuns.AnyUnwrapped() ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_EXTERNAL;
  Gtk::PolicyType horizontal, vertical;
  get_policy(horizontal, vertical);
  if (horizontal != sideways) set_policy(sideways, Gtk::POLICY_ALWAYS);
}

void TextArea::ChooseSpelling() {
  // The spell checker looks over the whole paragraph around each change, to
  // find the words there, whatever is marked not to be checked; only by
  // stopping it as a whole is that saved in a paragraph too long for it.
  if (!m_spelling) return;
  const desktop::SpellLibrary& spelling = *desktop::Spelling();
  GspellTextView* spell = spelling.text_view_get_from_gtk_text_view(m_view.gobj());
  const bool check = !m_longRuns.TooLongToCheck();
  if (spelling.text_view_get_inline_spell_checking(spell) != check) {
    spelling.text_view_set_inline_spell_checking(spell, check);
  }
}

void TextArea::LayOutChange(const Gtk::TextIter& where) {
  // The view keeps the layout of one paragraph. After a change it first
  // measures the paragraph with a layout made for measuring only, which it
  // then cannot draw with, so each keystroke lays the paragraph out twice
  // (some 25 ms each for a 100,000-character one). Asking for a position in it
  // first makes the full layout, which measuring and drawing then share. Only
  // paragraphs with a run too long for word wrapping are long enough for this
  // to matter.
  if (!m_longRuns.InLongRunParagraph(where) || !m_view.get_mapped()) return;
  Gdk::Rectangle location;
  m_view.get_iter_location(where, location);
}

bool TextArea::Backspace() {
  // The view's own Backspace looks at the whole paragraph to find where the
  // character before the cursor begins (some 10 ms in a 100,000-character
  // one). In an unwrapped paragraph, a printable ASCII character that follows
  // another, a line break or nothing is a character of its own: that one is
  // removed here, as the view would. Everything else is left to the view.
  auto buffer = m_view.get_buffer();
  if (!m_longRuns.InUnwrappedParagraph(buffer->get_insert()->get_iter())) return false;
  // First, as the view does: an input method may commit text as it resets.
  m_view.reset_im_context();
  if (buffer->get_has_selection()) return false;
  const auto printable = [](gunichar c) { return c >= 0x20 && c < 0x7F; };
  const Gtk::TextIter end = buffer->get_insert()->get_iter();
  Gtk::TextIter start = end;
  if (!start.backward_char() || !printable(start.get_char())) return false;
  Gtk::TextIter before = start;
  if (before.backward_char() && !printable(before.get_char()) && before.get_char() != '\n') {
    return false;
  }
  buffer->begin_user_action();
  const bool erased = buffer->erase_interactive(start, end, m_view.get_editable()).second;
  buffer->end_user_action();
  if (erased) gtk_text_view_scroll_mark_onscreen(m_view.gobj(), buffer->get_insert()->gobj());
  return erased;
}

void TextArea::HoldAtMost(std::size_t bytes, std::function<void(std::size_t)> cut) {
  m_mostBytes = bytes;
  m_cut = std::move(cut);
}

bool TextArea::Admit(GtkTextIter* where, const char* text, int length) {
  // Laying out a paragraph costs more the longer it is: a paste of a
  // megabyte of words made every later keystroke take a second. What the
  // program puts in itself (a stored body, already cut to fit), a key typed
  // and text moved within the field go in as they are.
  if (m_mostBytes == 0 || m_admitting || m_userActions == 0 || m_moving) return true;
  // GTK puts copied text in by the stretch between two changes of its tags:
  // once one has been cut, the rest of the paste or drop is left out.
  if (m_cutAct) return false;
  const std::string_view piece(text, static_cast<std::size_t>(length));
  const auto characters = static_cast<std::size_t>(g_utf8_strlen(text, length));
  // A key typed: one character, the first the user's edit puts in.
  bool whole = characters <= 1 && m_letIn == 0;
  auto buffer = m_view.get_buffer();
  // No character takes more than 4 bytes: most pastes need no count of them.
  whole = whole ||
          (static_cast<std::size_t>(buffer->get_char_count()) + piece.size()) * 4 <= m_mostBytes;
  std::size_t room = 0;
  if (!whole) {
    const std::size_t held = buffer->get_text(true).bytes();
    room = held < m_mostBytes ? m_mostBytes - held : 0;
    whole = piece.size() <= room;
  }
  if (whole) {
    m_letIn += characters;
    return true;
  }
  const std::size_t fits = core::FittingLength(piece, room);
  m_letIn += static_cast<std::size_t>(g_utf8_strlen(text, static_cast<gssize>(fits)));
  m_cutAct = true;
  if (m_movedIn) {
    // The view finishes the drop with the action chosen last: as a move, its
    // source would delete all of it, what was left out too. A copy keeps it.
    m_movedIn->drag_status(Gdk::ACTION_COPY, m_movedInTime);
    m_movedIn.reset();
  }
  if (fits > 0) {
    // Inserted here in full, and `where` moved past it, as the buffer's own
    // handler would have done.
    m_admitting = true;
    gtk_text_buffer_insert(buffer->gobj(), where, text, static_cast<int>(fits));
    m_admitting = false;
  }
  return false;
}

void TextArea::SayCut(std::size_t letIn) {
  // The handler may run the main loop, where this field can go: it is called
  // last, from a copy.
  const std::function<void(std::size_t)> cut = m_cut;
  if (cut) cut(letIn);
}

void TextArea::SetColors(Color text, Color back) {
  m_colors->load_from_data("textview, textview text { color: #" + text.RGBHex() +
                           "; } textview text { background-color: #" + back.RGBHex() + "; }");
}

}  // namespace widgets
