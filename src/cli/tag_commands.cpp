// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "operations/clean_id3v1_tags.h"
#include "operations/copy_tags.h"
#include "operations/correct_case_of_tags.h"
#include "operations/plan_actions.h"
#include "operations/remove_non_id3_tags.h"
#include "operations/remove_tags.h"
#include "operations/sync_tags.h"

namespace virelo::cli {

namespace {

// --fields title,artist,…: exactly the named fields are copied.
FieldSwitches ParseCopyFields(const std::string& text) {
  // Matching is exact and case-sensitive, with no trimming: "title, artist" yields " artist",
  // which is rejected.
  static const std::pair<const char*, TagField> kNames[] = {
      {"title", kFieldTitle}, {"artist", kFieldArtist}, {"album", kFieldAlbum}, {"year", kFieldYear},
      {"comment", kFieldComment}, {"genre", kFieldGenre}, {"track", kFieldTrack}};
  // Every field starts off, so a field left out of the list is not copied, even when the settings
  // enable it.
  FieldSwitches fields{};
  std::stringstream list(text);
  std::string name;
  // getline splits at commas: "title,,year" yields an empty name, which is rejected, while a
  // trailing comma as in "title," adds no name; an empty list switches every field off.
  while (std::getline(list, name, ',')) {
    bool known = false;
    for (const auto& [word, field] : kNames) {
      // A name given twice just sets the same switch again.
      if (name == word) fields[field] = known = true;
    }
    if (!known) throw UsageError("--fields takes title, artist, album, year, comment, genre, track; not \"" + name + "\"");
  }
  return fields;
}

}  // namespace

// virelo-cli copy --to v2|v1 [--fields LIST] [--tag …] [--keep-times|--no-keep-times] PATH...
CommandRun AddCopy(CLI::App& command, const GlobalOptions& global) {
  struct Options {
    CommonOptions common;
    std::optional<std::string> to;
    std::optional<std::string> fields;
    std::vector<std::string> paths;
  };
  auto o = std::make_shared<Options>();
  // Gives copy the shared options such as --tag, besides --to and --fields.
  AddCommonOptions(command, o->common);
  AddDryRunOption(command, o->common);
  AddValue(command, "--to", o->to, "the tag version to copy into")->type_name("v2|v1");
  AddValue(command, "--fields", o->fields, "the fields to copy (default: the settings')")
      ->type_name("title,artist,album,year,comment,genre,track");
  AddPaths(command, o->paths);
  return [o, &global] {
    if (!o->to) throw UsageError("copy needs --to v2 or --to v1");
    if (*o->to != "v1" && *o->to != "v2") throw UsageError("--to takes v1 or v2, not " + *o->to);
    // The direction names the target: --to v2 copies from ID3v1 into ID3v2.
    const CopyDirection direction = *o->to == "v2" ? CopyDirection::v1ToV2 : CopyDirection::v2ToV1;
    std::optional<FieldSwitches> fields;
    // The list is parsed before the session is built, so a bad name fails before any file is read.
    if (o->fields) fields = ParseCopyFields(*o->fields);
    OperationSession session(global, o->common);
    // Replaces copyFields in the session's settings before Load, so CopyTags and the plan both see
    // the given fields.
    if (fields) session.settings().preferences.copyFields = *fields;
    session.Load(global, o->paths);
    // A dry run lists the plan under the direction's action text and changes nothing.
    if (o->common.dryRun) return session.FinishPlan(PlanListing(session.ctx(), CopyTagsAction(direction)));
    CopyTags(session.ctx(), direction);  // no prompt: the command line holds the choice
    return session.Finish();
  };
}

CommandRun AddSync(CLI::App& command, const GlobalOptions& global) {
  // AddOnAllRows registers the options and the run; this action text ignores the chosen tab.
  return AddOnAllRows(command, global, SyncTags, [](Tab) { return std::string(kSyncTagsAction); });
}

CommandRun AddRemove(CLI::App& command, const GlobalOptions& global) {
  // RemoveTagsAction takes the tab itself, so the listed action depends on --tag.
  return AddOnAllRows(command, global, RemoveTags, RemoveTagsAction);
}

CommandRun AddRemoveNonID3(CLI::App& command, const GlobalOptions& global) {
  // Like sync, the action text is fixed whatever tab is chosen.
  return AddOnAllRows(command, global, RemoveNonID3Tags, [](Tab) { return std::string(kRemoveNonID3Action); });
}

// The action text is fixed; the tab is ignored.
CommandRun AddCleanV1(CLI::App& command, const GlobalOptions& global) {
  return AddOnAllRows(command, global, CleanID3v1Tags, [](Tab) { return std::string(kCleanID3v1Action); });
}

CommandRun AddCase(CLI::App& command, const GlobalOptions& global) {
  // CorrectCaseAction takes the tab, like RemoveTagsAction.
  return AddOnAllRows(command, global, CorrectCaseOfTags, CorrectCaseAction);
}

}  // namespace virelo::cli
