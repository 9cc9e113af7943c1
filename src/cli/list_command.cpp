#include "cli/commands.h"

namespace virelo::cli {

int RunList(const GlobalOptions&, const std::vector<std::string>&) {
  throw UsageError("the list command is not built yet");
}

}  // namespace virelo::cli
