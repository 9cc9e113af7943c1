// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <stdexcept>

#include "formats/name_tagger.h"
#include "formats/format_messages.h"
#include "formats/name_text.h"
#include "platform/file_system.h"

namespace virelo {

// The tag texts a name is built from, with the trailing white space the tag versions
// drop already removed.
struct NameFields {
  // Text fields are trimmed of trailing white space, except the ID3v1.1 track and the genre, which
  // FieldsForName copies as they are.
  std::string artist, title, album, year, comment, track, genre;
  // When set, BuildName returns "" before reading any field, so no placeholder message is reported
  // either.
  bool noTag = false;
  // Chooses the track rule in TrackPart: false keeps the ID3v1.1 text, true reads the ID3v2 text.
  bool v2 = false;
  // Read only by RootPieces for the "<Current Folder>/" root; nullptr there throws
  // std::invalid_argument.
  const FileLocation* file = nullptr;
};

namespace {

// The ID3v1.1 track is copied untrimmed; TrackPart reads only its leading number.
NameFields FieldsForName(const ID3v1Record& record) {
  return {TrimTrailingWhiteSpace(record.artist), TrimTrailingWhiteSpace(record.title),
          TrimTrailingWhiteSpace(record.album),  TrimTrailingWhiteSpace(record.year),
          TrimTrailingWhiteSpace(record.comment), record.track,
          record.genre, record.noTag != 0, false, record.location};
}

NameFields FieldsForName(const ID3v2Record& record) {
  // Unlike the ID3v1.1 form, the ID3v2 track is trimmed, because TrackPart may put its text into
  // the name whole.
  return {TrimTrailingWhiteSpace(record.artist), TrimTrailingWhiteSpace(record.title),
          TrimTrailingWhiteSpace(record.album),  TrimTrailingWhiteSpace(record.year),
          TrimTrailingWhiteSpace(record.comment), TrimTrailingWhiteSpace(record.track),
          record.genre, record.noTag != 0, true, record.location};
}

// With padBelow10 "0", track "7" (number 7) gives "07"; with padBelow100 "0", "42" gives "042";
// 100 and above stay as they are.
std::string WithLeadingText(const std::string& track, int number, const RenameOptions& options) {
  if (number < 10) return options.padBelow10 + track;
  if (number <= 99) return options.padBelow100 + track;
  return track;
}

// The track part of a name, "" when the track adds nothing. An ID3v1.1 track keeps its
// text; an ID3v2 track with leading text becomes its number ("3/12" gives "3").
std::string TrackPart(const NameFields& fields, const RenameOptions& options) {
  // ID3v1.1: a track whose leading number is 0, such as "0", "" or "abc", adds nothing to the
  // name.
  if (!fields.v2) {
    const int number = LeadingInteger(fields.track);
    if (number == 0) return {};
    return options.padTrackNumbers ? WithLeadingText(fields.track, number, options) : fields.track;
  }
  // ID3v2 without padding keeps the whole text ("3/12" stays "3/12"). With padding only its number
  // is used: "3/12" with padBelow10 "0" gives "03".
  if (fields.track.empty()) return {};
  if (!options.padTrackNumbers) return fields.track;
  const int number = LeadingInteger(fields.track);
  return WithLeadingText(std::to_string(number), number, options);
}

// The placeholder texts of a format joined with their separators; an empty field adds
// neither its text nor its separator. "<Genre>" is a field only in folder names.
std::string JoinPlaceholderTexts(const ParsedFormat& format, const NameFields& fields,
                                 const RenameOptions& options, bool genreIsField,
                                 const PlaceholderTable& codes, Reporter& reporter) {
  std::string joined;
  const auto& placeholders = format.placeholders;
  for (std::size_t i = 0; i < placeholders.size(); ++i) {
    // Only a placeholder with another after it gets a separator. With three placeholders and two
    // separators, placeholder 2 gets "", so the joined text does not end in a separator from the
    // format.
    const std::string separator =
        i < format.separators.size() && i + 1 < placeholders.size() ? format.separators[i]
                                                                          : std::string();
    std::string text;
    // Text missing from the table looks up as -1 and falls to the default branch, as does
    // "<Genre>" in file names; both report the renaming error and add nothing.
    switch (const int code = LookUpPlaceholderCode(codes, placeholders[i])) {
      case kIgnoreCode: break;
      case kArtistCode: text = fields.artist; break;
      case kTitleCode: text = fields.title; break;
      case kAlbumCode: text = fields.album; break;
      case kYearCode: text = fields.year; break;
      case kCommentCode: text = fields.comment; break;
      case kTrackCode: text = TrackPart(fields, options); break;
      default:
        if (code == kGenreCode && genreIsField)
          text = fields.genre;
        else
          reporter.message(std::string(kRenamingErrorMessage));
        break;
    }
    // A field's separator goes with its text. For "<Artist> - <Title>", an empty artist gives
    // "Title". An empty title gives "Artist - ", which BuildName trims to "Artist -".
    if (!text.empty()) joined += text + separator;
  }
  return joined;
}

// Prefix, joined texts and suffix, cut to the name limit, without trailing white space;
// "" when the record gives no text.
std::string BuildName(const ParsedFormat& format, const NameFields& fields,
                      const RenameOptions& options, bool genreIsField,
                      const PlaceholderTable& codes, Reporter& reporter) {
  // Checked first so that a file without a tag gives no name, even if the format has a prefix or
  // suffix.
  if (fields.noTag) return {};
  const std::string joined =
      JoinPlaceholderTexts(format, fields, options, genreIsField, codes, reporter);
  // A prefix or suffix alone never forms a name; at least one field must give text.
  if (joined.empty()) return {};
  // The cut comes before the trim, so a cut that ends in spaces leaves a name shorter than
  // kMaxBuiltNameBytes.
  return TrimTrailingWhiteSpace(
      CutToWholeCharacters(format.prefix + joined + format.suffix, kMaxBuiltNameBytes));
}

// The word for the field a placeholder code names, "" for codes that name none.
std::string_view FieldWord(int code, bool genreIsField) {
  switch (code) {
    case kArtistCode: return "artist";
    case kTitleCode: return "title";
    case kAlbumCode: return "album";
    case kYearCode: return "year";
    case kCommentCode: return "comment";
    case kTrackCode: return "track";
    // "<Genre>" names a field only in folder levels, so file formats leave it out of the reason.
    case kGenreCode: return genreIsField ? "genre" : "";
    default: return "";
  }
}

// Why the formats give no text from the record: the fields their placeholders name, each
// once, in the order they come ("No track, artist or title in the tag for <Track>,
// <Artist>, <Title>").
std::string MissingFieldsReason(const std::vector<ParsedFormat>& formats, bool genreIsField,
                                const PlaceholderTable& codes) {
  std::vector<std::string> named;
  std::vector<std::string_view> words;
  for (const ParsedFormat& format : formats) {
    for (const std::string& placeholder : format.placeholders) {
      const std::string_view word = FieldWord(LookUpPlaceholderCode(codes, placeholder), genreIsField);
      // Codes that name no field are skipped, and so is a placeholder that is already listed:
      // "<Artist>" in two levels is named once.
      if (word.empty() || std::find(named.begin(), named.end(), placeholder) != named.end()) continue;
      words.push_back(word);
      named.push_back(placeholder);
    }
  }
  // Reached when no placeholder names a field, for example a format of only "<Ignore>" or literal
  // levels.
  if (named.empty()) return "The format names no field of the tag";
  std::string reason = "No " + std::string(words.front());
  // Words [track, artist, title] give "No track, artist or title"; a single word gives "No
  // artist".
  for (std::size_t i = 1; i < words.size(); ++i) reason += (i + 1 < words.size() ? ", " : " or ") + std::string(words[i]);
  // The placeholders are listed as written in the format, joined by ", ", in the same order as the
  // words.
  reason += " in the tag for " + named.front();
  for (std::size_t i = 1; i < named.size(); ++i) reason += ", " + named[i];
  return reason;
}

// The root's path pieces come first in the list; for the current-folder root the file's folder is
// one piece, left uncut.
std::vector<std::string> RootPieces(const ParsedDirFormat& format, const NameFields& fields) {
  if (format.root == kCurrentFolderRoot) {
    if (fields.file == nullptr) throw std::invalid_argument("tag record without its path record");
    // A path without a folder would put the levels below the file system's root.
    const std::string folder = FolderPartOf(fields.file->filePath);
    if (folder.empty()) throw std::invalid_argument("file path without a folder");
    return {folder};
  }
  std::vector<std::string> pieces;
  // Trailing slashes are dropped first so that the last piece is a folder, not "". "/music/rock/"
  // becomes "/music/rock" and gives "", "music", "rock"; the root "/" gives the single piece "".
  const std::string root = WithoutTrailing(format.root, '/');
  std::size_t start = 0;
  for (auto slash = root.find('/'); slash != std::string::npos; slash = root.find('/', start)) {
    pieces.push_back(root.substr(start, slash - start));
    start = slash + 1;
  }
  pieces.push_back(root.substr(start));
  return pieces;
}

}  // namespace

// ".mp3" is added after BuildName's cut, so a file name is at most 239 + 4 = 243 bytes.
std::string NameTagger::BuildFilename(const NameFields& fields, const RenameOptions& options) {
  const std::string name = BuildName(fileFormat, fields, options, false, placeholderTable, reporter_);
  return name.empty() ? name : name + ".mp3";
}

std::string NameTagger::BuildFolderName(const ParsedFormat& level, const NameFields& fields,
                                        const RenameOptions& options) {
  // A literal level gives its own name without reading the tag, even for a record with noTag set.
  if (!level.folderName.empty()) return level.folderName;
  return BuildName(level, fields, options, true, placeholderTable, reporter_);
}

std::vector<std::string> NameTagger::BuildFolderList(const ParsedDirFormat& format, const NameFields& fields,
                                                     const RenameOptions& options) {
  // RootPieces may throw before any level is built, so a bad record yields no partial list.
  std::vector<std::string> pieces = RootPieces(format, fields);
  // A level that gives "" still takes its place, so the list holds one entry per root piece plus
  // one per level.
  for (const ParsedFormat& level : format.levels) pieces.push_back(BuildFolderName(level, fields, options));
  return pieces;
}

// The record overloads only convert the record with FieldsForName; the NameFields forms do the
// work.
std::string NameTagger::BuildFilename(const ID3v1Record& record, const RenameOptions& options) {
  return BuildFilename(FieldsForName(record), options);
}

std::string NameTagger::BuildFilename(const ID3v2Record& record, const RenameOptions& options) {
  return BuildFilename(FieldsForName(record), options);
}

std::string NameTagger::BuildFolderName(const ParsedFormat& level, const ID3v1Record& record,
                                        const RenameOptions& options) {
  return BuildFolderName(level, FieldsForName(record), options);
}

std::string NameTagger::BuildFolderName(const ParsedFormat& level, const ID3v2Record& record,
                                        const RenameOptions& options) {
  return BuildFolderName(level, FieldsForName(record), options);
}

std::vector<std::string> NameTagger::BuildFolderList(const ParsedDirFormat& format, const ID3v1Record& record,
                                                     const RenameOptions& options) {
  return BuildFolderList(format, FieldsForName(record), options);
}

std::vector<std::string> NameTagger::BuildFolderList(const ParsedDirFormat& format, const ID3v2Record& record,
                                                     const RenameOptions& options) {
  return BuildFolderList(format, FieldsForName(record), options);
}

std::string NameTagger::NoFilenameReason() const {
  // Uses the same file-format rule as BuildFilename, so "<Genre>" is not given as a reason.
  return MissingFieldsReason({fileFormat}, false, placeholderTable);
}

std::string NameTagger::NoFoldersReason(const ParsedDirFormat& format) const {
  // Literal levels have no placeholders, so only levels with placeholders add words to the reason.
  return MissingFieldsReason(format.levels, true, placeholderTable);
}

}  // namespace virelo
