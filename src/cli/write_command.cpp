#include <cstdio>
#include <map>
#include <optional>

#include "cli/operation_session.h"
#include "operations/formats_in_use.h"
#include "operations/id3v1_page.h"
#include "operations/write_tags.h"
#include "platform/file_error.h"
#include "platform/whole_file.h"

namespace virelo::cli {

namespace {

struct FieldOption {
  const char* option;
  TagField field;
};

constexpr FieldOption kFieldOptions[] = {
    {"--title", kFieldTitle}, {"--artist", kFieldArtist},   {"--album", kFieldAlbum}, {"--year", kFieldYear},
    {"--comment", kFieldComment}, {"--genre", kFieldGenre}, {"--track", kFieldTrack},
};

struct WriteOptions {
  CommonOptions common;
  std::map<TagField, std::string> fields;
  std::optional<std::string> format;
  std::optional<std::string> dirFormat;
  std::optional<std::string> lyrics;
  std::optional<std::string> lyricsFile;
};

std::string ReadLyricsFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const FileError& e) {
    throw UsageError(std::string("cannot read the lyrics file: ") + e.what());
  }
}

// Why the ID3v1.1 page does not take a field option's text, as the end of a usage message
// that starts with the option.
std::string Id3v1FieldProblem(const FieldOption& f, Id3v1PageFault fault, const std::string& text) {
  switch (fault) {
    case Id3v1PageFault::tooLong:
      return " on the ID3v1.1 tag takes at most " + std::to_string(Id3v1PageWidth(f.field)) + " characters";
    case Id3v1PageFault::notAGenre: return ": not an ID3v1 genre name: " + text;
    case Id3v1PageFault::notATrack:
      return " on the ID3v1.1 tag takes a whole number from 0 to " + std::to_string(kId3v1MaxTrack) + ", not " + text;
    case Id3v1PageFault::none: break;
  }
  return {};
}

WriteOptions ParseWriteOptions(CommandArgs& args) {
  WriteOptions o;
  std::string option;
  while (args.nextOption(option)) {
    if (TakeCommonOption(args, option, o.common)) continue;
    bool isField = false;
    for (const FieldOption& f : kFieldOptions) {
      if (option == f.option) {
        o.fields[f.field] = args.value(option);
        isField = true;
      }
    }
    if (isField) continue;
    if (option == "--format") {
      o.format = args.value(option);
    } else if (option == "--dir-format") {
      o.dirFormat = args.value(option);
    } else if (option == "--lyrics") {
      o.lyrics = args.value(option);
    } else if (option == "--lyrics-file") {
      o.lyricsFile = args.value(option);
    } else {
      args.unknown(option);
    }
  }
  const bool lyricsGiven = o.lyrics || o.lyricsFile;
  if (o.common.tab == Tab::lyrics) {
    if (o.lyrics.has_value() == o.lyricsFile.has_value()) {
      throw UsageError("write --tag lyrics needs one of --lyrics TEXT or --lyrics-file FILE");
    }
    if (!o.fields.empty() || o.format || o.dirFormat) {
      throw UsageError("write --tag lyrics takes no field or format options");
    }
  } else if (lyricsGiven) {
    throw UsageError("--lyrics and --lyrics-file need --tag lyrics");
  }
  return o;
}

// The editor page as the options fill it: exactly the given fields are ticked.
void FillEditor(const WriteOptions& o, EditorValues& editor) {
  if (o.common.tab == Tab::lyrics) {
    editor.lyrics = o.lyrics ? *o.lyrics : ReadLyricsFile(*o.lyricsFile);
    return;
  }
  EditorPage& page = o.common.tab == Tab::id3v1 ? editor.id3v1 : editor.id3v2;
  for (auto& field : page.fields) field = EditorField{};
  for (const FieldOption& f : kFieldOptions) {
    const auto given = o.fields.find(f.field);
    if (given == o.fields.end()) continue;
    const std::string& text = given->second;
    if (o.common.tab == Tab::id3v1) {
      const Id3v1PageFault fault = SetId3v1PageField(editor, f.field, text);
      if (fault != Id3v1PageFault::none) throw UsageError(f.option + Id3v1FieldProblem(f, fault, text));
      continue;
    }
    page[f.field].text = text;
    page[f.field].checked = true;
  }
}

}  // namespace

// virelo-cli write [--tag v1|v2|lyrics] [field options] [--format F] [--dir-format D]
//                  [--lyrics TEXT | --lyrics-file F] [--keep-times|--no-keep-times] PATH...
int RunWrite(const GlobalOptions& global, const std::vector<std::string>& words) {
  CommandArgs args("write", words);
  const WriteOptions options = ParseWriteOptions(args);
  OperationSession session(global, options.common);
  OperationContext& ctx = session.ctx();
  FillEditor(options, ctx.editor);
  if (!UseFormats(ctx, options.format, options.dirFormat)) return kExitUsage;
  session.Load(global, args.paths());
  if (OnWriteTags(ctx).refused) return kExitUsage;
  return session.Finish();
}

}  // namespace virelo::cli
