// Light and dark colours, the preview link's behaviour and the share buttons.
#include "desktop/Appearance.h"
#include "mainwindow/Window1.h"
#include "mainwindow/logic/PreviewURL.h"
#include "menubar/MenuBar1.h"
#include "platform/ShowURL.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"
#include "widgets/Cairo.h"
#include "widgets/LabelColor.h"

namespace mainwindow {

void Window1::SetPreviewColor(Color color) {
  // The preview looks like a link: underlined, in the link colour.
  widgets::SetLabelColor(LabelPreview, color, /*underline=*/true);
}

// The body field looks dimmed while its check box is off, in either appearance, so the colours
// depend on both the box and dark mode.
void Window1::SetBodyColors() {
  const bool on = CheckBoxBody.get_active();
  if (desktop::IsDarkMode()) {
    TextAreaBody.SetColors(on ? kBodyOnDarkText : kBodyOffDarkText,
                           on ? kBodyOnDarkBack : kBodyOffDarkBack);
  } else {
    TextAreaBody.SetColors(on ? kBodyOnLightText : kBodyOffLightText,
                           on ? kBodyOnLightBack : kBodyOffLightBack);
  }
}

// Re-applies everything that depends on the appearance: the preview's link colour, the share
// backdrops, the four social menu icons, the body colours and the status line, which repaints on
// its next draw.
void Window1::UpdateItems() {
  const bool dark = desktop::IsDarkMode();
  SetPreviewColor(dark ? Module1::colorURL_dm : Module1::colorURL_ndm);
  for (Canvas* share : {&cvShare, &cvShare1, &cvShare2}) {
    share->SetBackdrop(dark ? ShareIcon_w24() : ShareIcon24());
  }
  menubar::MenuBar1& bar = MenuBar1Instance();
  bar.SetIcon("MnuShareTwitter", desktop::IsDarkMode() ? Twitter_weiss16() : Twitter_dgrau16());
  bar.SetIcon("MnuShareFacebook", desktop::IsDarkMode() ? Facebook_weiss16() : Facebook_dgrau16());
  bar.SetIcon("MnuFollowOnTwitter", desktop::IsDarkMode() ? Twitter_weiss16() : Twitter_dgrau16());
  bar.SetIcon("MnuLikeOnFacebook", desktop::IsDarkMode() ? Facebook_weiss16() : Facebook_dgrau16());
  SetBodyColors();
  cvInfoLine.queue_draw();
  // The copy buttons paint their picture for the appearance.
  CanvasClip1.queue_draw();
  CanvasClip2.queue_draw();
}

bool Window1::cvInfoLine_Paint(const Cairo::RefPtr<Cairo::Context>& g) {
  const bool dark = desktop::IsDarkMode();
  // Fills the whole canvas as a band with a top line in the appearance's colours; returning true
  // ends the draw signal there, so later handlers do not paint over it.
  widgets::PaintBandWithTopLine(
      g, 0, cvInfoLine.get_allocated_width(), cvInfoLine.get_allocated_height(),
      dark ? kStatusFillDark : kStatusFillLight, dark ? kStatusLineDark : kStatusLineLight);
  return true;
}

void Window1::LabelPreview_Open() {
  // Starts empty, so the preview cannot be clicked until ChangePreview gives it the link text.
  LabelPreview.set_text("");
  // UpdateItems, run at the end of Event_Open, replaces this colour with the normal link colour.
  SetPreviewColor(desktop::IsDarkMode() ? kPreviewOpenDark : kPreviewOpenLight);
}

void Window1::LabelPreview_MouseEnter() {
  SetPreviewColor(desktop::IsDarkMode() ? Module1::colorOverURL_dm : Module1::colorOverURL_ndm);
}

void Window1::LabelPreview_MouseExit() {
  SetPreviewColor(desktop::IsDarkMode() ? Module1::colorURL_dm : Module1::colorURL_ndm);
}

bool Window1::LabelPreview_MouseDown(int, int) {
  // An empty preview, as with no link text, takes the click (true) and opens nothing; otherwise
  // the click goes on to later handlers.
  if (LabelPreview.get_text().empty()) return true;
  // The URL is rebuilt from the current controls at click time, not kept from an earlier
  // conversion.
  platform::ShowURL(PreviewMailtoURL(Inputs()));
  return false;
}

// Sharing needs a share picker, which this desktop does not offer: the three
// buttons hide themselves when they open.
void Window1::cvShare1_Open() {
  cvShare1.set_visible(false);
}
void Window1::cvShare2_Open() {
  cvShare2.set_visible(false);
}
void Window1::cvShare_Open() {
  cvShare.set_visible(false);
}
// Clicks on the hidden share buttons do nothing and return false, leaving the event to other
// handlers.
bool Window1::cvShare1_MouseDown(int, int) {
  return false;
}
bool Window1::cvShare2_MouseDown(int, int) {
  return false;
}
bool Window1::cvShare_MouseDown(int, int) {
  return false;
}

}  // namespace mainwindow
