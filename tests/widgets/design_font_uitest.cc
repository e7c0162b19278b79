// The forms' font sizes and cut texts, as every window really shows them: a
// design size is so many pixels, and a label its box cuts short shows its
// whole text in its tooltip.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/ModuleLanguage.h"
#include "support/AboutTestSupport.h"
#include "support/TestTranslation.h"
#include "update/UpdateWindowTest.h"

namespace {

// The size in pixels at which `label` draws its text, and whether it is bold.
double FontPixels(Gtk::Widget& label) {
  const Pango::FontDescription font = label.get_pango_context()->get_font_description();
  const double size = static_cast<double>(font.get_size()) / PANGO_SCALE;
  if (font.get_size_is_absolute()) return size;
  return size * Gdk::Screen::get_default()->get_resolution() / 72.0;
}

bool Bold(Gtk::Widget& label) {
  return label.get_pango_context()->get_font_description().get_weight() >= Pango::WEIGHT_BOLD;
}

// The desktop's own size: what a label of no form gets.
double DesktopFontPixels() {
  Gtk::Window window;
  Gtk::Label label("x");
  window.add(label);
  return FontPixels(label);
}

struct Sized {
  const char* name;
  Gtk::Widget* label;
  double pixels;  // 0: the desktop's size
  bool bold = false;
};

void ExpectSizes(const std::vector<Sized>& labels) {
  const double desktop = DesktopFontPixels();
  for (const Sized& s : labels) {
    ASSERT_NE(s.label, nullptr) << s.name;
    EXPECT_NEAR(FontPixels(*s.label), s.pixels ? s.pixels : desktop, 0.01) << s.name;
    EXPECT_EQ(Bold(*s.label), s.bold) << s.name;
  }
}

void CollectLabels(GtkWidget* widget, std::vector<Gtk::Label*>& labels) {
  if (GTK_IS_LABEL(widget)) labels.push_back(Glib::wrap(GTK_LABEL(widget)));
  if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer found) {
          CollectLabels(child, *static_cast<std::vector<Gtk::Label*>*>(found));
        },
        &labels);
  }
}

// Whether the box of `label` cuts its text.
bool Cut(Gtk::Label& label) {
  int width = 0, height = 0;
  label.get_layout()->get_pixel_size(width, height);
  return label.get_layout()->is_ellipsized() || width > label.get_allocated_width();
}

// The shown labels of `window` that their boxes cut, once they have been laid
// out; each is expected to quote its whole text in its tooltip.
std::vector<std::string> CutLabelsShowTheirWholeText(Gtk::Window& window) {
  gtk_container_check_resize(GTK_CONTAINER(window.gobj()));
  RunPendingEvents();
  std::vector<Gtk::Label*> labels;
  CollectLabels(GTK_WIDGET(window.gobj()), labels);
  std::vector<std::string> cut;
  for (Gtk::Label* label : labels) {
    if (!label->get_mapped() || !Cut(*label)) continue;
    cut.push_back(label->get_text());
    EXPECT_TRUE(label->get_tooltip_text().raw().find(label->get_text().raw()) != std::string::npos)
        << label->get_name() << " cut, tooltip \"" << label->get_tooltip_text() << "\"";
  }
  return cut;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Runs the main loop until `done` holds, for up to five seconds.
template <typename Predicate>
bool WaitUntil(Predicate done) {
  return RunMainLoopUntil(done, std::chrono::seconds(5));
}

TEST_F(MainWindowTest, FormTextsHaveTheirDesignSizesInPixels) {
  mainwindow::Window1& w = Open();
  ExpectSizes({{"StaticText1", &w.StaticText1, 11},
               {"StaticText2", &w.StaticText2, 11},
               {"StaticText3", &w.StaticText3, 11},
               {"StaticText4", &w.StaticText4, 11},
               {"StaticTextHelpTag", &w.StaticTextHelpTag, 11},
               {"InfoLine", &w.InfoLine, 10},
               {"gbParameter", w.gbParameter.get_label_widget(), 10},
               {"gbHTMLtext", w.gbHTMLtext.get_label_widget(), 11},
               {"gbHTMLpreview", w.gbHTMLpreview.get_label_widget(), 11},
               {"CheckBoxSubject", w.CheckBoxSubject.get_child(), 11},
               {"CheckBoxBody", w.CheckBoxBody.get_child(), 11},
               {"LabelPreview", &w.LabelPreview, 0},
               {"tfEmail", &w.tfEmail, 0}});
  // The status line's text fits the 16 pixels of its slot.
  int width = 0, height = 0;
  w.InfoLine.get_layout()->get_pixel_size(width, height);
  EXPECT_LE(height, 16);
}

TEST_F(AboutWindowTest, LabelsHaveTheirDesignSizesInPixels) {
  about::wAbout& w = OpenAbout();
  ExpectSizes({{"PlatformLabel", &w.PlatformLabel, 12},
               {"KeldmoorHomepage", &w.KeldmoorHomepage, 12},
               {"CopyrightText", &w.CopyrightText, 12},
               {"KeldmoorMail", &w.KeldmoorMail, 12},
               {"VersionsText", &w.VersionsText, 12},
               {"ProgTitel", &w.ProgTitel, 20, true},
               {"LabelAppInfo", &w.LabelAppInfo, 0}});
  // The description window's text is at the desktop's size.
  about::wAppInfo& info = wAppInfoInstance();
  ExpectSizes({{"TextArea1", &info.TextArea1.View(), 0}});
}

TEST_F(UpdateWindowTest, LabelsHaveTheirDesignSizesInPixels) {
  server.AnswerFeed(FeedResponse::Hang());
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  RunPendingEvents();
  ExpectSizes({{"StaticText2", &w.StaticText2, 12},
               {"CurVersionsText", &w.CurVersionsText, 12},
               {"StaticText4", &w.StaticText4, 12},
               {"LabelReleased", &w.LabelReleased, 12},
               {"ProduktInfoText", &w.ProduktInfoText, 12},
               {"CheckButton", w.CheckButton.get_child(), 12},
               {"DownloadBevelButton", w.DownloadBevelButton.get_child(), 12},
               {"PushButton1", w.PushButton1.get_child(), 0},
               {"LabelAppname", &w.LabelAppname, 20, true}});
}

// The release text's long form is cut by its box: it reads whole in the tooltip.
TEST_F(AboutWindowTest, TheCutReleaseTextReadsWholeInItsTooltip) {
  about::wAbout& w = OpenAbout();
  CutLabelsShowTheirWholeText(w);
  EXPECT_EQ(w.VersionsText.get_tooltip_text(), "");
  Press(w.VersionsTextBox);
  Press(w.VersionsTextBox);
  const std::string longForm = w.VersionsText.get_text();
  ASSERT_TRUE(longForm.starts_with("Release: 1.8.0    Builddate: "));
  EXPECT_TRUE(WaitUntil([&] { return w.VersionsText.get_tooltip_text() == longForm; }));
  EXPECT_TRUE(Contains(CutLabelsShowTheirWholeText(w), longForm));
  // Back to the short form, which fits: no tooltip.
  Press(w.VersionsTextBox);
  EXPECT_TRUE(WaitUntil([&] { return w.VersionsText.get_tooltip_text() == ""; }));
}

// Longer homepage and mail addresses (as a deployment or translation may
// have) are cut; the tooltip gives the whole address above what it says the
// link does, unless that already quotes it.
TEST_F(AboutWindowTest, CutLinksReadWholeInTheirTooltips) {
  const std::string homepage = "http://www.a-much-longer-homepage-address.example";
  const std::string mail = "a-much-longer-mailbox-name@holtwerk.example";
  TestTranslation language(
      {{"ModuleLanguage.langHoltwerkURL", {ModuleLanguage::langHoltwerkURL(""), homepage}},
       {"ModuleLanguage.langHoltwerkEmail", {ModuleLanguage::langHoltwerkEmail(""), mail}},
       {"ModuleLanguage.langMailTo", {ModuleLanguage::langMailTo(""), "Send mail to " + mail}}});
  if (!language.installed()) GTEST_SKIP() << "msgfmt missing";
  about::wAbout& w = OpenAbout();
  EXPECT_TRUE(WaitUntil([&] {
    return w.KeldmoorHomepage.get_tooltip_text() == homepage + "\nOpen @Holtwerk homepage";
  })) << w.KeldmoorHomepage.get_tooltip_text();
  EXPECT_EQ(w.KeldmoorMail.get_tooltip_text(), "Send mail to " + mail);
  const std::vector<std::string> cut = CutLabelsShowTheirWholeText(w);
  EXPECT_TRUE(Contains(cut, homepage));
  EXPECT_TRUE(Contains(cut, mail));
}

// A long status message and a long link text are cut; the preview's tooltip
// keeps the link's title under the whole text.
TEST_F(MainWindowTest, CutStatusAndPreviewReadWholeInTheirTooltips) {
  mainwindow::Window1& w = Open();
  EXPECT_TRUE(CutLabelsShowTheirWholeText(w).empty());
  const std::string linkText = "Write to us about anything at all, whenever you like to";
  Type(w.tfLinkTextHelp, "Our title");
  Type(w.tfLinkText, linkText);
  EXPECT_TRUE(WaitUntil([&] {
    return w.LabelPreview.get_tooltip_text() == linkText + "\nOur title";
  })) << w.LabelPreview.get_tooltip_text();

  const std::string message = "Settings not saved: " + std::string(30, 'x') +
                              "/a/rather/long/folder/name/that/goes/on/and/on/.Quorvane: "
                              "Permission denied, and the reason why at some length";
  w.ShowInfoLine(message);
  EXPECT_TRUE(WaitUntil([&] { return w.InfoLine.get_tooltip_text() == message; }));
  EXPECT_EQ(CutLabelsShowTheirWholeText(w), (std::vector<std::string>{message, linkText}));

  // A short link text fits again: the box's title shows, the label has none.
  Type(w.tfLinkText, "Mail");
  EXPECT_TRUE(WaitUntil([&] { return w.LabelPreview.get_tooltip_text() == ""; }));
  EXPECT_EQ(w.LabelPreviewBox.get_tooltip_text(), "Our title");
}

}  // namespace
