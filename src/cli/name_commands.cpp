#include <optional>
#include <string>

#include "cli/operation_session.h"
#include "formats/leading_zeros.h"
#include "operations/clean_filenames.h"
#include "operations/create_directories.h"
#include "operations/formats_in_use.h"
#include "operations/rename_files.h"

namespace virelo::cli {

namespace {

struct NameOptions {
  CommonOptions common;
  std::optional<std::string> format;
  std::optional<std::string> dirFormat;
  std::optional<std::string> leadingZeros;
  bool appendBitrate = false;
  bool appendMode = false;
};

NameOptions ParseNameOptions(CommandArgs& args, bool renameOptions) {
  NameOptions o;
  std::string option;
  while (args.nextOption(option)) {
    if (TakeCommonOption(args, option, o.common)) continue;
    if (option == "--dir-format") {
      o.dirFormat = args.value(option);
    } else if (renameOptions && option == "--format") {
      o.format = args.value(option);
    } else if (renameOptions && option == "--leading-zeros") {
      o.leadingZeros = args.value(option);
    } else if (renameOptions && option == "--append-bitrate") {
      o.appendBitrate = true;
    } else if (renameOptions && option == "--append-mode") {
      o.appendMode = true;
    } else {
      args.unknown(option);
    }
  }
  return o;
}

// --leading-zeros A,B: the texts put before track numbers 1–9 and 10–99.
void UseLeadingZeros(const std::string& text, CustomFormatSettings& settings) {
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    throw UsageError("--leading-zeros takes two texts separated by a comma, such as 0,0");
  }
  const std::string first = text.substr(0, comma);
  const std::string second = text.substr(comma + 1);
  if (!FitsLeadingZeroText(first) || !FitsLeadingZeroText(second)) {
    throw UsageError("--leading-zeros: each text has at most " + std::to_string(kLeadingZeroMaxChars) + " characters");
  }
  settings.bUseLZero = true;
  settings.leadZero1 = first;
  settings.leadZero2 = second;
}

}  // namespace

// virelo-cli rename [--format F] [--dir-format D] [--leading-zeros A,B] [--append-bitrate]
//                   [--append-mode] [--tag …] PATH...
int RunRename(const GlobalOptions& global, const std::vector<std::string>& words) {
  CommandArgs args("rename", words);
  const NameOptions o = ParseNameOptions(args, true);
  if (!o.format && !o.dirFormat) throw UsageError("rename needs --format or --dir-format (or both)");
  OperationSession session(global, o.common);
  CustomFormatSettings& rename = session.settings().customFormat;
  if (o.leadingZeros) UseLeadingZeros(*o.leadingZeros, rename);
  if (o.appendBitrate) rename.bAppendBit = true;
  if (o.appendMode) rename.bAppendMode = true;
  if (!UseFormats(session.ctx(), o.format, o.dirFormat)) return kExitUsage;
  session.Load(global, args.paths());
  OnRenameFiles(session.ctx());
  return session.Finish();
}

// virelo-cli mkdirs --dir-format D [--tag v1|v2] PATH...
int RunMkdirs(const GlobalOptions& global, const std::vector<std::string>& words) {
  CommandArgs args("mkdirs", words);
  const NameOptions o = ParseNameOptions(args, false);
  if (!o.dirFormat) throw UsageError("mkdirs needs --dir-format");
  if (o.common.tab == Tab::lyrics) throw UsageError("mkdirs works on --tag v1 or v2 only");
  OperationSession session(global, o.common);
  if (!UseFormats(session.ctx(), o.format, o.dirFormat)) return kExitUsage;
  session.Load(global, args.paths());
  OnCreateDirectory(session.ctx());
  return session.Finish();
}

// virelo-cli clean-names [--tag …] PATH...
int RunCleanNames(const GlobalOptions& global, const std::vector<std::string>& words) {
  return RunOnAllRows("clean-names", global, words, OnCleanFilenames);
}

}  // namespace virelo::cli
