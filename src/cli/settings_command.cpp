#include "cli/commands.h"

namespace virelo::cli {

int RunSettings(const GlobalOptions&, const std::vector<std::string>&) {
  throw UsageError("the settings command is not built yet");
}

}  // namespace virelo::cli
