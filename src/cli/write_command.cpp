#include <cstdio>
#include <map>
#include <optional>

#include "cli/operation_session.h"
#include "formats/dir_format_parse.h"
#include "formats/format_parse.h"
#include "model/id3v1.h"
#include "operations/field_enabling.h"
#include "operations/write_tags.h"
#include "platform/file.h"
#include "platform/file_error.h"

namespace virelo::cli {

namespace {

struct FieldOption {
  const char* option;
  TagField field;
  std::size_t id3v1MaxChars;  // the width of the field on the ID3v1.1 page
};

constexpr FieldOption kFieldOptions[] = {
    {"--title", kFieldTitle, 30},     {"--artist", kFieldArtist, 30}, {"--album", kFieldAlbum, 30},
    {"--year", kFieldYear, 4},        {"--comment", kFieldComment, 28}, {"--genre", kFieldGenre, 0},
    {"--track", kFieldTrack, 0},
};

struct WriteOptions {
  CommonOptions common;
  std::map<TagField, std::string> fields;
  std::optional<std::string> format;
  std::optional<std::string> dirFormat;
  std::optional<std::string> lyrics;
  std::optional<std::string> lyricsFile;
};

std::size_t CodePoints(const std::string& utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

// The ID3v1.1 page takes a track only as a whole number from 0 to 255.
int Id3v1Track(const std::string& text) {
  if (text.empty()) return 0;
  if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos || std::stoi(text) > 255) {
    throw UsageError("--track on the ID3v1.1 tag takes a whole number from 0 to 255, not " + text);
  }
  return std::stoi(text);
}

std::string ReadWholeFile(const std::string& path) {
  try {
    const File file(path, File::Mode::read);
    std::string text(static_cast<std::size_t>(file.size()), '\0');
    text.resize(file.readAt(0, text.data(), text.size()));
    return text;
  } catch (const FileError& e) {
    throw UsageError(std::string("cannot read the lyrics file: ") + e.what());
  }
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
  if (o.common.tab == 2) {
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
  if (o.common.tab == 2) {
    editor.lyrics = o.lyrics ? *o.lyrics : ReadWholeFile(*o.lyricsFile);
    return;
  }
  EditorPage& page = o.common.tab == 0 ? editor.id3v1 : editor.id3v2;
  for (auto& field : page.fields) field = EditorField{};
  for (const FieldOption& f : kFieldOptions) {
    const auto given = o.fields.find(f.field);
    if (given == o.fields.end()) continue;
    const std::string& text = given->second;
    if (o.common.tab == 0) {
      if (f.id3v1MaxChars > 0 && CodePoints(text) > f.id3v1MaxChars) {
        throw UsageError(std::string(f.option) + " on the ID3v1.1 tag takes at most " +
                         std::to_string(f.id3v1MaxChars) + " characters");
      }
      if (f.field == kFieldGenre) {
        editor.id3v1Genre = dozada3ziv::GenreFromName(text);
        if (editor.id3v1Genre < 0) throw UsageError("--genre: not an ID3v1 genre name: " + text);
      }
      if (f.field == kFieldTrack) editor.id3v1Track = Id3v1Track(text);
    }
    page[f.field].text = text;
    page[f.field].checked = true;
  }
}

// Parses the given formats; the parsers print their own messages. False when one is
// rejected.
bool UseFormats(const WriteOptions& o, OperationContext& ctx) {
  if (o.format) {
    CFormatParse parse(*o.format, ctx.reporter);
    if (!parse.Parse()) return false;
    ctx.formats.bUseFilenameFormat = true;
    ctx.formats.fileFormat = parse.m_parsed;
    DisableFilenameFormatFields(ctx.editor, ctx.nCurrentTab, parse.m_parsed);
  }
  if (o.dirFormat) {
    CDirFormatParse parse(*o.dirFormat, ctx.reporter);
    if (!parse.Parse()) return false;
    ctx.formats.bUseDirFormat = true;
    ctx.formats.dirFormat = parse.m_parsed;
    DisableDirFormatFields(ctx.editor, ctx.nCurrentTab, parse.m_parsed);
  }
  return true;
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
  if (!UseFormats(options, ctx)) return kExitUsage;
  session.Load(global, args.paths());
  if (OnWriteTags(ctx).refused) return kExitUsage;
  return session.Finish();
}

}  // namespace virelo::cli
