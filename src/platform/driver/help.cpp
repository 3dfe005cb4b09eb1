/*
 * Builds the --help text from two fixed blocks and what the app supplies. The order is the usage
 * line, the options, the app's own notes if there are any, then the script commands. The fixed
 * blocks are plain text that nothing ties to the code they describe, so a change to an option or a
 * command has to be made here as well.
 */
#include "platform/driver/help.h"

#include "platform/loop/engine_options.h"

namespace lumora::platform {

namespace {

// The exit statuses and the rule that --script needs --headless are carried out by run_app().
constexpr std::string_view kOptions =
    "options:\n"
    "  --headless            no window; a virtual clock that moves only as the script says\n"
    "  --resources DIR       the read-only resource directory (default: resources/ beside the\n"
    "                        executable)\n"
    "  --documents DIR       the writable documents directory (default: the per-user\n"
    "                        preference path)\n"
    "  --results-server URL  scheme and host of the results server\n"
    "  --device MODEL        the device's model name (chooses the content size)\n"
    "  --screen WxH          the device's size in pixels\n"
    "  --seed N              fixes the random generator\n"
    "  --script FILE         runs the script's commands (needs --headless) and exits: 0 after\n"
    "                        the last command or quit, 1 with a one-line reason when a command\n"
    "                        fails; 2 for a bad command line\n"
    "  --help, -h            this text\n";

// The commands are parsed in ScriptRunner::run_command(), which also holds the 5000 ms default of
// idle and the 16 ms step of drag.
constexpr std::string_view kCommands =
    "script commands (one a line, # starts a comment; X Y in content units, e.g. 320 wide on\n"
    "a phone):\n"
    "  wait MS                   advance the virtual clock MS ms, running timers and fades due\n"
    "  idle [MS]                 let network answers arrive until none is in flight (at most MS\n"
    "                            ms of real time, default 5000); answers arrive only here, never\n"
    "                            during wait\n"
    "  tap X Y                   press and release at X,Y\n"
    "  press X Y                 a finger goes down at X,Y (a touch in steps)\n"
    "  move X Y                  the finger that is down moves to X,Y\n"
    "  release X Y               the finger is lifted at X,Y\n"
    "  drag X1 Y1 X2 Y2 MS       a finger drag over MS ms, moved every 16 ms\n"
    "  tap-image IMAGE [K]       tap the centre of the K-th listed object showing IMAGE\n"
    "  tap-text TEXT [K]         the same for an object showing exactly TEXT (\"...\" keeps a\n"
    "                            trailing number in the text)\n"
    "  tap-name NAME [K]         the same for an object named NAME\n"
    "  key back                  the back key\n"
    "  shake                     a shake of the device\n"
    "  screenshot FILE.png       the screen as the user sees it\n"
    "  dump FILE.json            the display tree: every visible object with its layer, kind,\n"
    "                            name, text, image, place and opacity\n"
    "  quit                      end the run (exit 0)\n";

}  // namespace

std::string help_text(std::string_view program, const std::vector<std::string>& app_flags,
                      std::string_view app_notes) {
  // run_app() prints the same usage() line after a command line error, so both show the app's
  // flags alike.
  std::string h = "usage: " + usage(program, app_flags) + "\n\n" + std::string(kOptions);
  if (!app_notes.empty()) {
    h += "\n";
    h += app_notes;
    // Ends the notes with a newline if they lack one; otherwise the newline added next would only
    // finish their last line and leave no blank line before the commands.
    if (h.back() != '\n') h += '\n';
  }
  h += "\n";
  h += kCommands;
  return h;
}

}  // namespace lumora::platform
