// The About window's life: building, opening, painting, and the single open
// instance.
#include "about/wAbout.h"

#include "desktop/Pictures.h"
#include "desktop/SingleWindow.h"

namespace about {
namespace {

wAbout* gAbout = nullptr;

}  // namespace

wAbout::wAbout() {
  Layout();
  CreateControls();
  BindEvents();
}

wAbout::~wAbout() {
  // Nothing may call back into a half-destroyed window.
  for (sigc::connection& c : m_connections) c.disconnect();
}

void wAbout::Show() {
  present();
}

bool wAbout::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  // The window's own background, its backdrop, then the band; the controls
  // are drawn on top by the window itself.
  get_style_context()->render_background(cr, 0, 0, get_allocated_width(), get_allocated_height());
  if (Picture icon = Quorvane256x256(); icon && icon->get_width() > 0) {
    widgets::DrawPicture(cr, icon, 0, 0, static_cast<double>(kBackdropSize) / icon->get_width(),
                         false);
  }
  Event_Paint(cr);
  return Gtk::Window::on_draw(cr);
}

bool wAboutIsOpen() {
  return gAbout != nullptr;
}

}  // namespace about

about::wAbout& wAboutInstance() {
  using about::gAbout;
  if (gAbout) return *gAbout;
  about::wAbout& window = desktop::NewSingleWindow(gAbout);
  window.OpenControls();
  window.Event_Open();
  window.show();
  return window;
}
