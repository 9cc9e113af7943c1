// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "formats/leading_zeros.h"
#include "operations/clean_filenames.h"
#include "operations/create_directories.h"
#include "operations/formats_in_use.h"
#include "operations/plan_actions.h"
#include "operations/rename_files.h"

namespace virelo::cli {

namespace {

// The options of rename and mkdirs. The optionals stay empty when an option is not given, so the
// run can tell "not given" from an empty text; mkdirs never fills format, leadingZeros or the two
// append flags.
struct NameOptions {
  CommonOptions common;
  std::optional<std::string> format;
  std::optional<std::string> dirFormat;
  std::optional<std::string> leadingZeros;
  bool appendBitrate = false;
  bool appendMode = false;
  std::vector<std::string> paths;
};

// Adds the options of rename (renameOptions) or of mkdirs.
std::shared_ptr<NameOptions> AddNameOptions(CLI::App& command, bool renameOptions) {
  // The parser keeps references into *o until the command runs, long after this function returns;
  // the shared_ptr, captured by the run lambda, keeps that storage alive.
  auto o = std::make_shared<NameOptions>();
  // mkdirs names only v1|v2 in its help; a --tag lyrics still parses and is refused when the
  // command runs.
  AddCommonOptions(command, o->common, renameOptions ? "v1|v2|lyrics" : "v1|v2");
  AddDryRunOption(command, o->common);
  if (renameOptions) {
    // Only rename has --format; for mkdirs o->format stays empty and UseFormats gets no filename
    // format.
    AddValue(command, "--format", o->format, "name the files along the filename format F")->type_name("F");
  }
  AddValue(command, "--dir-format", o->dirFormat, "move the files into folders along the directory format D")
      ->type_name("D");
  if (renameOptions) {
    AddValue(command, "--leading-zeros", o->leadingZeros, "the texts put before track numbers 1-9 and 10-99")
        ->type_name("A,B");
    command.add_flag("--append-bitrate", o->appendBitrate, "append the bitrate to the names");
    command.add_flag("--append-mode", o->appendMode, "append the channel mode to the names");
  }
  AddPaths(command, o->paths);
  return o;
}

// --leading-zeros A,B: the texts put before track numbers 1–9 and 10–99.
void UseLeadingZeros(const std::string& text, CustomFormatSettings& settings) {
  // Exactly one comma is required: "0,0" splits into "0" and "0", while "00" or "0,0,0" are usage
  // errors.
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    throw UsageError("--leading-zeros takes two texts separated by a comma, such as 0,0");
  }
  const std::string first = text.substr(0, comma);
  const std::string second = text.substr(comma + 1);
  if (!FitsLeadingZeroText(first) || !FitsLeadingZeroText(second)) {
    throw UsageError("--leading-zeros: each text has at most " + std::to_string(kLeadingZeroMaxChars) + " characters");
  }
  // Giving the texts also turns padding on, so --leading-zeros works whatever the settings file
  // says.
  settings.renameOptions.padTrackNumbers = true;
  settings.renameOptions.padBelow10 = first;
  settings.renameOptions.padBelow100 = second;
}

}  // namespace

// virelo-cli rename [--format F] [--dir-format D] [--leading-zeros A,B] [--append-bitrate]
//                   [--append-mode] [--tag …] PATH...
CommandRun AddRename(CLI::App& command, const GlobalOptions& global) {
  std::shared_ptr<NameOptions> options = AddNameOptions(command, true);
  // global is captured by reference: it lives in main for the whole run, while the options live as
  // long as this lambda holds the pointer.
  return [options, &global] {
    const NameOptions& o = *options;
    // Checked when the command runs, not while parsing, so rename --help still works without
    // either format.
    if (!o.format && !o.dirFormat) throw UsageError("rename needs --format or --dir-format (or both)");
    OperationSession session(global, o.common);
    CustomFormatSettings& rename = session.settings().customFormat;
    // These overrides change only the session's loaded settings, after the settings file is read
    // and before UseFormats and Load.
    if (o.leadingZeros) UseLeadingZeros(*o.leadingZeros, rename);
    if (o.appendBitrate) rename.renameOptions.appendBitrate = true;
    if (o.appendMode) rename.renameOptions.appendChannelMode = true;
    // When the formats cannot be used, no PATH is loaded and the exit code is 2.
    if (!UseFormats(session.ctx(), o.format, o.dirFormat)) return kExitUsage;
    session.Load(global, o.paths);
    // A dry run prints the plan and returns; RenameFiles never runs.
    if (o.common.dryRun) return session.FinishPlan(PlanRenameFiles(session.ctx()));
    RenameFiles(session.ctx());
    return session.Finish();
  };
}

// virelo-cli mkdirs --dir-format D [--tag v1|v2] PATH...
CommandRun AddMkdirs(CLI::App& command, const GlobalOptions& global) {
  std::shared_ptr<NameOptions> options = AddNameOptions(command, false);
  return [options, &global] {
    const NameOptions& o = *options;
    if (!o.dirFormat) throw UsageError("mkdirs needs --dir-format");
    if (o.common.tab() == Tab::lyrics) throw UsageError("mkdirs works on --tag v1 or v2 only");
    OperationSession session(global, o.common);
    if (!UseFormats(session.ctx(), o.format, o.dirFormat)) return kExitUsage;
    session.Load(global, o.paths);
    if (o.common.dryRun) {
      const BatchPlan plan = PlanCreateFolders(session.ctx());
      // When the plan is refused as a whole, no plan line is printed and the exit code is 1.
      return plan.refused ? kExitSomeFailed : session.FinishPlan(plan);
    }
    CreateFolders(session.ctx());
    return session.Finish();
  };
}

// virelo-cli clean-names [--tag …] PATH...
CommandRun AddCleanNames(CLI::App& command, const GlobalOptions& global) {
  // The action text is the same whatever --tag names.
  return AddOnAllRows(command, global, CleanFilenames, [](Tab) { return std::string(kCleanFilenameAction); });
}

}  // namespace virelo::cli
