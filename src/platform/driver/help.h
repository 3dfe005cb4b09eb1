#pragma once
// What `--help` prints for an executable built on the engine: the command line, what each
// option means and the driver's script commands.

#include <string>
#include <string_view>
#include <vector>

namespace lumora::platform {

// `app_flags`: the app's own "--name VALUE" flags; `app_notes`: lines the app adds (its
// defaults), printed after the options.
std::string help_text(std::string_view program, const std::vector<std::string>& app_flags,
                      std::string_view app_notes = {});

}  // namespace lumora::platform
