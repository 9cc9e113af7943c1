// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecs/id3v1_tag.h"
#include "formats/parsed_dir_format.h"
#include "formats/parsed_format.h"
#include "formats/placeholder_table.h"
#include "formats/tag_field_sink.h"
#include "settings/rename_options.h"
#include "model/records.h"
#include "model/reporter.h"

namespace virelo {

// The longest name part built from a format: file names get ".mp3" after it, folder names
// nothing. Counted in bytes (Linux limits a name to 255 bytes) and never cut inside a
// UTF-8 character.
inline constexpr std::size_t kMaxBuiltNameBytes = 239;

// The tag texts of a record, as the name builders take them from either tag version.
struct NameFields;

// What tagging from names cuts: the file's name, or the names of its folders.
enum class NameSource { filename, folders };

// The batch worker of tagging from names and naming from tags. One lives for one batch
// run, loaded with copies of the active formats; it cuts file and folder names into tag
// values and writes them, and builds file and folder names from tag records.
//
// Failures of a file (FileError and other exceptions) propagate to the caller's batch
// loop; messages the user must see go through the reporter.
class NameTagger {
 public:
  explicit NameTagger(Reporter& reporter);

  ParsedDirFormat dirFormat;
  ParsedFormat fileFormat;
  // The folder names of the current file below the directory format's root.
  std::vector<std::string> folderNames;
  // The values cut from the last split: none, or one per placeholder.
  std::vector<std::string> cutValues;
  PlaceholderTable placeholderTable;
  // The folder the current file's levels start below (the loaded folder, or the one
  // TaggingRoots gives the file). Tagging from folders with the root "<Current Folder>/"
  // takes the folders between it and the file; empty: such a root yields no folders.
  std::string loadedFolder;

  // Tagging from names: the names are cut into cutValues and folderNames first.
  void SplitFilename(std::string_view name);
  void SplitFolders(const std::string& path);
  // After SplitFolders: true when the file lies below the root in at least as many
  // folders as the format has levels, and the folder of each level with placeholders fits
  // that level. A literal level takes any folder name.
  bool FoldersFitFormat() const;

  // Writes the values of the last SplitFilename (NameSource::filename), or those of each
  // folder level SplitFolders found (NameSource::folders), into a tag. Both tag versions
  // take them alike: an empty value leaves its field as it is; a track is the digits the
  // value starts with ("07", "12" of "12abc"), and a value without a track number leaves
  // the track as it is (as does one beyond 255 in ID3v1.1); "<Genre>" writes nothing and
  // shows the tagging error.
  //
  // The ID3v1.1 form changes the tag in memory. The ID3v2 form edits through a file the
  // caller keeps open for its edits (ID3v2TagEdit(File&)) and saves the tag once, all
  // folder levels together. The path forms open the file, and leave a file whose name does
  // not end in ".mp3" alone; the ID3v1.1 one needs a file that has a tag already.
  void TagID3v1(NameSource source, ID3v1Tag& tag);
  void TagID3v2(NameSource source, File& file);
  void TagID3v1(NameSource source, const std::string& path);
  void TagID3v2(NameSource source, const std::string& path);
  void TagFrom(NameSource source, TagFieldSink& sink);
  // The values of one format (the file format or one folder level) into the sink.
  void WriteValues(const ParsedFormat& format, TagFieldSink& sink);

  // Naming from tags, alike for both tag versions. File names end in ".mp3"; "" when the
  // record gives no name.
  std::string BuildFilename(const ID3v1Record& record, const RenameOptions& options);
  std::string BuildFilename(const ID3v2Record& record, const RenameOptions& options);
  std::string BuildFolderName(const ParsedFormat& level, const ID3v1Record& record,
                              const RenameOptions& options);
  std::string BuildFolderName(const ParsedFormat& level, const ID3v2Record& record,
                              const RenameOptions& options);
  // Why a record gave no file name (BuildFilename "") or no folder name for any level of
  // `format` with placeholders: the fields those placeholders name are empty in its tag.
  // "No artist in the tag for <Artist>", "No artist or title in the tag for <Artist>,
  // <Title>".
  std::string NoFilenameReason() const;
  std::string NoFoldersReason(const ParsedDirFormat& format) const;
  // Root pieces first (the file's folder, or the absolute root cut at its "/": "" for the
  // leading "/", then one piece per folder), then one name per level. With the root
  // "<Current Folder>/" the record must be linked to a path record whose path has a
  // folder; std::invalid_argument otherwise.
  std::vector<std::string> BuildFolderList(const ParsedDirFormat& format, const ID3v1Record& record,
                                           const RenameOptions& options);
  std::vector<std::string> BuildFolderList(const ParsedDirFormat& format, const ID3v2Record& record,
                                           const RenameOptions& options);

 private:
  std::string BuildFilename(const NameFields& fields, const RenameOptions& options);
  std::string BuildFolderName(const ParsedFormat& level, const NameFields& fields,
                              const RenameOptions& options);
  std::vector<std::string> BuildFolderList(const ParsedDirFormat& format, const NameFields& fields,
                                           const RenameOptions& options);

  Reporter& reporter_;
};

// Cuts a name into one value per placeholder of the format, or gives no values when the
// name does not fit it (prefix, suffix or a separator missing). Each separator is found at
// its first occurrence; white space next to separators is dropped.
std::vector<std::string> SplitNameByFormat(std::string_view name, const ParsedFormat& format);

}  // namespace virelo
