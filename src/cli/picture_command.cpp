// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "operations/batch_plan.h"
#include "operations/front_cover.h"

namespace virelo::cli {

namespace {

// What the command would do to each file, after the checks it makes before any file.
int DryRun(OperationSession& session, const std::optional<std::string>& set,
           const std::optional<std::string>& extract) {
  OperationContext& ctx = session.ctx();
  // When a dry run with --set or --extract fails this pre-file check, it returns kExitSomeFailed
  // and lists no plan at all.
  if (set && !PictureFileTaken(ctx, *set)) return kExitSomeFailed;
  if (extract && !ExtractFolderTaken(ctx, *extract)) return kExitSomeFailed;
  // The caller allows exactly one action, so --set and --extract are tried first and removal is
  // the fallback when neither was given.
  const std::string action = set       ? "Set the front cover from " + *set
                             : extract ? "Extract the cover into " + *extract
                                       : std::string("Remove the front covers");
  // The listing pairs this one action text with each loaded file, and FinishPlan turns it into the
  // command's exit code.
  return session.FinishPlan(PlanListing(ctx, action));
}

}  // namespace

// virelo-cli picture --set FILE | --extract DIR | --remove [--keep-times|--no-keep-times]
// PATH...: sets, extracts or removes the front cover of every file, in its ID3v2 tag.
CommandRun AddPicture(CLI::App& command, const GlobalOptions& global) {
  struct Options {
    CommonOptions common;
    std::optional<std::string> set;
    std::optional<std::string> extract;
    bool remove = false;
    std::vector<std::string> paths;
  };
  // The options live in a shared object because the CLI11 bindings, the flag callbacks and the
  // returned run all use the same fields after this function has returned.
  auto o = std::make_shared<Options>();
  // AddCommonOptions is not called for this command, so no --tag option is offered and the tag
  // stays v2.
  o->common.tag = "v2";  // the pictures live in the ID3v2 tag
  AddValue(command, "--set", o->set, "make the JPEG or PNG picture FILE the front cover (at most 16 MiB)")
      ->type_name("FILE");
  AddValue(command, "--extract", o->extract, "write each file's cover into DIR as NAME.jpg or NAME.png")
      ->type_name("DIR");
  command.add_flag("--remove", o->remove, "remove the front covers; other pictures stay");
  AddDryRunOption(command, o->common);
  // Both flags write the same field; when neither is given, keepTimes keeps the value
  // CommonOptions starts with.
  command.add_flag_callback("--keep-times", [o] { o->common.keepTimes = true; },
                            "keep the files' modification times (overrides bTime)");
  command.add_flag_callback("--no-keep-times", [o] { o->common.keepTimes = false; },
                            "let the modification times change (overrides bTime)");
  AddPaths(command, o->paths);
  return [o, &global] {
    // Counts the chosen actions: --set with --remove gives 2 and no action gives 0, and both raise
    // UsageError before anything is loaded.
    if (int{o->set.has_value()} + int{o->extract.has_value()} + int{o->remove} != 1)
      throw UsageError("picture needs exactly one of --set FILE, --extract DIR, --remove");
    OperationSession session(global, o->common);
    session.Load(global, o->paths);
    OperationContext& ctx = session.ctx();
    if (o->common.dryRun) return DryRun(session, o->set, o->extract);
    if (o->set) {
      // A refused result ends the run with kExitSomeFailed and skips session.Finish.
      if (SetFrontCover(ctx, *o->set).refused) return kExitSomeFailed;
    } else if (o->extract) {
      if (ExtractFrontCovers(ctx, *o->extract).refused) return kExitSomeFailed;
    } else {
      // Removal has no refused result to check, so the run always goes on to Finish.
      RemoveFrontCovers(ctx);
    }
    return session.Finish();
  };
}

}  // namespace virelo::cli
