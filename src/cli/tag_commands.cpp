#include <functional>
#include <optional>
#include <sstream>

#include "cli/operation_session.h"
#include "operations/clean_id3v1_tags.h"
#include "operations/copy_tags.h"
#include "operations/correct_case_of_tags.h"
#include "operations/remove_non_id3_tags.h"
#include "operations/remove_tags.h"
#include "operations/sync_tags.h"

namespace virelo::cli {

namespace {

// --fields title,artist,…: exactly the named fields are copied.
FieldSwitches ParseCopyFields(const std::string& text) {
  static const std::pair<const char*, TagField> kNames[] = {
      {"title", kFieldTitle}, {"artist", kFieldArtist}, {"album", kFieldAlbum}, {"year", kFieldYear},
      {"comment", kFieldComment}, {"genre", kFieldGenre}, {"track", kFieldTrack}};
  FieldSwitches fields{};
  std::stringstream list(text);
  std::string name;
  while (std::getline(list, name, ',')) {
    bool known = false;
    for (const auto& [word, field] : kNames) {
      if (name == word) fields[field] = known = true;
    }
    if (!known) throw UsageError("--fields takes title, artist, album, year, comment, genre, track; not \"" + name + "\"");
  }
  return fields;
}

}  // namespace

// virelo-cli copy --to v2|v1 [--fields LIST] [--tag …] [--keep-times|--no-keep-times] PATH...
int RunCopy(const GlobalOptions& global, const std::vector<std::string>& words) {
  CommandArgs args("copy", words);
  CommonOptions common;
  std::optional<CopyDirection> direction;
  std::optional<FieldSwitches> fields;
  std::string option;
  while (args.nextOption(option)) {
    if (TakeCommonOption(args, option, common)) continue;
    if (option == "--to") {
      const std::string to = args.value(option);
      if (to != "v1" && to != "v2") throw UsageError("--to takes v1 or v2, not " + to);
      direction = to == "v2" ? CopyDirection::v1ToV2 : CopyDirection::v2ToV1;
    } else if (option == "--fields") {
      fields = ParseCopyFields(args.value(option));
    } else {
      args.unknown(option);
    }
  }
  if (!direction) throw UsageError("copy needs --to v2 or --to v1");
  OperationSession session(global, common);
  if (fields) session.settings().preferences.copyFields = *fields;
  session.Load(global, args.paths());
  CopyTags(session.ctx(), *direction);  // no prompt: the command line holds the choice
  return session.Finish();
}

int RunSync(const GlobalOptions& global, const std::vector<std::string>& words) {
  return RunOnAllRows("sync", global, words, SyncTags);
}

int RunRemove(const GlobalOptions& global, const std::vector<std::string>& words) {
  return RunOnAllRows("remove", global, words, OnRemoveTags);
}

int RunRemoveNonID3(const GlobalOptions& global, const std::vector<std::string>& words) {
  return RunOnAllRows("remove-non-id3", global, words, RemoveNonID3Tags);
}

int RunCleanV1(const GlobalOptions& global, const std::vector<std::string>& words) {
  return RunOnAllRows("clean-v1", global, words, CleanID3v1Tags);
}

int RunCase(const GlobalOptions& global, const std::vector<std::string>& words) {
  return RunOnAllRows("case", global, words, OnCorrectCaseOfTags);
}

}  // namespace virelo::cli
