// The shell's helpers that need the desktop: the settings round trip (whose
// failures the user is told of), the main window's status line, centring one
// window over another, the hardware text and the support mails that carry it.
#pragma once

#include <string>

namespace Gtk {
class Window;
}

namespace Module1 {

// The main window's status line as the shell sees it. The main window
// registers it while it is open, so the shell reaches the window only through
// it and never builds a window to show a message.
class StatusLineSink {
 public:
  virtual ~StatusLineSink() = default;
  // Shows `message` in the status line and starts its timer.
  virtual void ShowInfoLine(const std::string& message) = 0;
  // Shows a failure in the status line.
  virtual void ShowProblem(const std::string& message) = 0;
  // True once the window has begun to close: its line goes with it.
  virtual bool IsClosing() const = 0;
  // The window the line belongs to, for windows that open over it.
  virtual Gtk::Window& Owner() = 0;
};

// Registers the open main window's status line; nullptr when none is open. A
// problem held for it is shown there at once.
void SetStatusLineSink(StatusLineSink* sink);
// Unregisters `sink` if it is the one registered.
void ForgetStatusLineSink(const StatusLineSink* sink);
// The registered status line, or nullptr when no main window is open.
StatusLineSink* OpenStatusLine();

// Reads the seven inputs from the settings file; an input the file lacks keeps
// its value. An input longer than its field can hold is shown cut, and one
// that is not UTF-8 is shown mended; either stays in the file as it was until
// the user changes it (for the body, BodyShownCutNotice says so). Whatever stops the read (a file
// that cannot be read, one too large, any error) leaves the inputs as they were, goes to the debug
// log and is held for the main window's status line. Never raises.
void PrefsRead();
// Re-reads the settings file and rewrites it with the inputs this run changed
// since it last read or wrote them; every other key keeps the file's value.
// When the file cannot be read or written, it saves nothing, leaves the old
// file as it was, reports why as ReportProblem does and returns false.
bool PrefsWrite();
// PrefsWrite for when the display has gone: it makes no display call, and a
// failure goes to the debug log and stderr instead of the status line or a box.
void PrefsWriteWithoutDisplay();
// Back to the state of a fresh run: inputs empty and unchanged.
void ResetInputsForTesting();
// While the body holds only the beginning of the stored body (one too long for
// its field) and is unedited, the status line's words saying so; else empty.
// Once the body is edited, a save writes what it holds and the rest is gone.
std::string BodyShownCutNotice();

// Shows `message` in the open main window's status line and starts its timer;
// with no main window open it does nothing (it never builds one).
void ShowInfoLine(const std::string& message);
// Shows a problem found before the main window opened (the settings could not
// be read) in its status line once it opens; at once when it is open. An empty
// message drops the one held.
void HoldProblemForStatusLine(const std::string& message);
// Tells the user of a failure in one line of the open main window's status
// line (and the debug log). While that window closes a message box says it;
// without a display only the log has it.
void ReportProblem(const std::string& message);
// The desktop could not open `url`: no program handles its kind of link
// (`noProgram`), or another `reason`.
void ReportURLFailure(const std::string& url, bool noProgram, const std::string& reason);
// Centres `window` over `reference`.
void CenterWindow(Gtk::Window& reference, Gtk::Window& window);
// Sets ReportString: the screens and the hardware profile, for the problem
// report. Waits for the profile command, at most the shell's time limit.
void GetHWDetails();

// The prepared mails to the maker's support, handed to the desktop's mail
// program; the problem report carries the hardware text. A failure to open one
// is reported as for any link.
void SendSupportRequest();
void SendFeatureRequest();

}  // namespace Module1
