/*
 * Builds the exit confirmation's texts for one language; only title and message are looked up, the
 * button captions keep their defaults.
 */
#include "app/exit_prompt.h"

#include "core/translations.h"

namespace lumora::app {

ExitPrompt exit_prompt(std::string_view lang) {
  ExitPrompt p;
  p.title = std::string(lookup_text("exit", lang));
  p.message = std::string(lookup_text("really", lang));
  return p;
}

}  // namespace lumora::app
