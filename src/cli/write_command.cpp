// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "cli/input_text.h"
#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "operations/formats_in_use.h"
#include "operations/id3v1_page.h"
#include "operations/write_tags.h"
#include "platform/file_system.h"

namespace virelo::cli {

namespace {

// One row per field option, giving the option word, the field it fills and its help text.
struct FieldOption {
  const char* option;
  TagField field;
  const char* help;
};

// This order sets the order in which the options are registered and in which FillEditor checks
// them, so the first field in this order that fails is the one reported.
constexpr FieldOption kFieldOptions[] = {
    {"--title", kFieldTitle, "write the title"},     {"--artist", kFieldArtist, "write the artist"},
    {"--album", kFieldAlbum, "write the album"},     {"--year", kFieldYear, "write the year"},
    {"--comment", kFieldComment, "write the comment"}, {"--genre", kFieldGenre, "write the genre"},
    {"--track", kFieldTrack, "write the track number"},
};

struct WriteOptions {
  CommonOptions common;
  // Every field option has an entry from AddWrite on; an entry holds text only when its option was
  // given.
  std::map<TagField, std::optional<std::string>> fields;  // the given fields have a text
  std::optional<std::string> format;
  std::optional<std::string> dirFormat;
  std::optional<std::string> root;
  std::optional<std::string> lyrics;
  std::optional<std::string> lyricsFile;
  std::vector<std::string> paths;
};

// Why the ID3v1.1 page does not take a field option's text, as the end of a usage message
// that starts with the option.
std::string Id3v1FieldProblem(const FieldOption& f, Id3v1PageFault fault, const std::string& text) {
  // Returns only the tail; FillEditor puts the option word in front, as in "--title on the ID3v1.1
  // tag takes at most N characters".
  switch (fault) {
    case Id3v1PageFault::tooLong:
      return " on the ID3v1.1 tag takes at most " + std::to_string(Id3v1PageWidth(f.field)) + " characters";
    case Id3v1PageFault::notAGenre: return ": not an ID3v1 genre name: " + text;
    case Id3v1PageFault::notATrack:
      return " on the ID3v1.1 tag takes a whole number from 0 to " + std::to_string(kId3v1MaxTrack) + ", not " + text;
    case Id3v1PageFault::none: break;
  }
  // Fault none gives an empty tail.
  return {};
}

bool AnyField(const WriteOptions& o) {
  // Each option has an entry in the map, so only an entry that holds text counts as given.
  for (const auto& [field, text] : o.fields) {
    if (text) return true;
  }
  return false;
}

// The checks of the options among themselves, before anything is loaded.
void CheckWriteOptions(const WriteOptions& o) {
  const bool lyricsGiven = o.lyrics || o.lyricsFile;
  if (o.common.tab() == Tab::lyrics) {
    // Exactly one lyrics source is required: giving both sources is refused, and so is giving
    // neither.
    if (o.lyrics.has_value() == o.lyricsFile.has_value()) {
      throw UsageError("write --tag lyrics needs one of --lyrics TEXT or --lyrics-file FILE");
    }
    // A lyrics write cannot be combined with field, filename-format or folder-format options.
    if (AnyField(o) || o.format || o.dirFormat) {
      throw UsageError("write --tag lyrics takes no field or format options");
    }
  } else if (lyricsGiven) {
    throw UsageError("--lyrics and --lyrics-file need --tag lyrics");
  } else if (!AnyField(o) && !o.format && !o.dirFormat) {
    // Outside the lyrics tab, at least one field or format option must be given.
    throw UsageError("nothing to write: give a field option (such as --title), --format or --dir-format");
  }
  if (o.root && !o.dirFormat) throw UsageError("--root needs --dir-format");
  if (o.root) {
    FileStatus status;
    // A failed status lookup and a path that is not a folder both give the same usage error.
    if (GetFileStatus(*o.root, status) != 0 || !status.isFolder()) throw UsageError("--root: no such folder: " + *o.root);
  }
}

// The editor page as the options fill it: exactly the given fields are ticked.
void FillEditor(const WriteOptions& o, EditorValues& editor) {
  if (o.common.tab() == Tab::lyrics) {
    // ReadOptionInput reads the file (the help names "-" for standard input) and reports a failure
    // with the given message.
    editor.lyrics = o.lyrics ? *o.lyrics : ReadOptionInput(*o.lyricsFile, "cannot read the lyrics file");
    return;
  }
  const Tab tab = o.common.tab();
  EditorPage& page = tab == Tab::id3v1 ? editor.id3v1 : editor.id3v2;
  // Every field on the chosen page is reset first, so only the given options end up ticked,
  // whatever the editor held before.
  for (auto& field : page.fields) field = EditorField{};
  for (const FieldOption& f : kFieldOptions) {
    const auto given = o.fields.find(f.field);
    if (given == o.fields.end() || !given->second) continue;
    const std::string& text = *given->second;
    if (tab == Tab::id3v1) {
      // SetId3v1PageField checks each text against the ID3v1.1 limits, and the first fault ends
      // the run as a usage error.
      const Id3v1PageFault fault = SetId3v1PageField(editor, f.field, text);
      if (fault != Id3v1PageFault::none) throw UsageError(f.option + Id3v1FieldProblem(f, fault, text));
      continue;
    }
    // On the ID3v2 page the text is taken as given and ticked.
    page[f.field].text = text;
    page[f.field].checked = true;
  }
}

}  // namespace

// virelo-cli write [--tag v1|v2|lyrics] [field options] [--format F] [--dir-format D] [--root DIR]
//                  [--lyrics TEXT | --lyrics-file F] [--keep-times|--no-keep-times] PATH...
CommandRun AddWrite(CLI::App& command, const GlobalOptions& global) {
  auto o = std::make_shared<WriteOptions>();
  AddCommonOptions(command, o->common);
  AddDryRunOption(command, o->common);
  for (const FieldOption& f : kFieldOptions) {
    // std::map keeps references to its elements valid across later inserts, so each option can
    // bind to its own entry.
    AddValue(command, f.option, o->fields[f.field], f.help);
  }
  AddValue(command, "--format", o->format, "tag from the file names along the filename format F")->type_name("F");
  AddValue(command, "--dir-format", o->dirFormat, "tag from the folder names along the directory format D")
      ->type_name("D");
  AddValue(command, "--root", o->root, "the folder the directory format's first level starts below")
      ->type_name("DIR");
  AddValue(command, "--lyrics", o->lyrics, "with --tag lyrics: write TEXT as the lyrics");
  AddValue(command, "--lyrics-file", o->lyricsFile, "with --tag lyrics: write the lyrics from FILE (- standard input)")
      ->type_name("FILE");
  AddPaths(command, o->paths);
  return [o, &global] {
    // Option conflicts are reported before the session is built and before any file is touched.
    CheckWriteOptions(*o);
    OperationSession session(global, o->common);
    OperationContext& ctx = session.ctx();
    // The editor is filled before Load, so a rejected field text or an unreadable lyrics file
    // fails before any file is read.
    FillEditor(*o, ctx.editor);
    if (!UseFormats(ctx, o->format, o->dirFormat)) return kExitUsage;
    session.Load(global, o->paths);
    // A fixed root replaces the tagging roots only after the files are loaded.
    if (o->root) ctx.taggingRoots = TaggingRoots::Fixed(*o->root);
    if (o->common.dryRun) {
      const BatchPlan plan = PlanWriteTags(ctx);
      // A refused plan gives kExitUsage, as in a real run.
      return plan.refused ? kExitUsage : session.FinishPlan(plan);
    }
    // A refused write returns kExitUsage without session.Finish.
    if (WriteTags(ctx).refused) return kExitUsage;
    return session.Finish();
  };
}

}  // namespace virelo::cli
