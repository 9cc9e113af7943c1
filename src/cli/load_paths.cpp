// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/load_paths.h"

#include <algorithm>
#include <cstdio>

#include "cli/input_text.h"
#include "cli/terminal_text.h"
#include "model/folder_loader.h"
#include "platform/file_system.h"
#include "platform/folder_path.h"

namespace virelo::cli {

namespace {

// The PATHs a --files-from list names: one a line (a CR before the line end belongs to the
// name), or each ended by a NUL byte with -0; empty entries are skipped.
std::vector<std::string> ListedPaths(const GlobalOptions& global) {
  std::vector<std::string> paths;
  if (!global.filesFrom) return paths;
  const std::string text = ReadOptionInput(*global.filesFrom, "cannot read the --files-from list");
  const char end = global.nullSeparated ? '\0' : '\n';
  std::size_t start = 0;
  // Worked example with '\n': "a\n\nb" gives "a" (start 0, stop 1), skips the empty entry (start
  // 2, stop 2), then "b" (start 3, stop clamped from npos to 4). A trailing separator adds no
  // empty entry.
  while (start < text.size()) {
    const std::size_t stop = std::min(text.find(end, start), text.size());
    if (stop > start) paths.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return paths;
}

}  // namespace

LoadResult LoadCommandPaths(const GlobalOptions& global, const std::vector<std::string>& given,
                            Workspace& workspace, Reporter& reporter, std::vector<std::string>* folders,
                            bool namesOnly) {
  std::vector<std::string> paths = given;
  // Listed PATHs come after the ones on the command line, in list order.
  for (std::string& listed : ListedPaths(global)) paths.push_back(std::move(listed));
  if (paths.empty()) throw UsageError(global.filesFrom ? "the --files-from list names no PATH" : "no PATH given");
  std::vector<std::string> cleaned;
  bool firstIsFolder = false;
  for (std::string path : paths) {
    FileStatus status;
    // Every PATH is checked before anything is loaded, so one missing PATH stops the command with
    // nothing read.
    if (GetFileStatus(path, status) != 0) throw UsageError("no such file or folder: " + path);
    path = WithoutTrailingSlashes(path);
    if (folders && status.isFolder()) folders->push_back(path);
    // Only the first PATH decides the current folder: itself if it is a folder, else the folder it
    // lies in.
    if (cleaned.empty()) firstIsFolder = status.isFolder();
    cleaned.push_back(path);
  }
  workspace.includeSubfolders = global.recurse;
  workspace.currentFolder = WithoutTrailingSlashes(firstIsFolder ? cleaned.front() : FolderPartOf(cleaned.front()));
  FolderLoader loader(workspace, reporter);
  loader.SetNamesOnly(namesOnly);
  LoadResult result = loader.LoadPaths(cleaned);
  // The loader's failure becomes CommandStopped, which main turns into exit code 1 without adding
  // text.
  if (!result.failure.empty()) throw CommandStopped();
  return result;
}

bool ReportUnreadableFolders(const LoadResult& result) {
  for (const UnreadableFolder& folder : result.unreadableFolders) {
    std::fprintf(stderr, "%s\t%s\n", ForTerminal(folder.path).c_str(), ForTerminal(UnreadableFolderText(folder)).c_str());
  }
  // True only when every folder could be read; the list command turns false into kExitSomeFailed.
  return result.unreadableFolders.empty();
}

std::vector<int> ParseColumnList(ListKind list, const std::string& text) {
  std::vector<int> columns;
  size_t start = 0;
  // `<=` lets a trailing comma yield an empty last item, so "1," and "" are usage errors like
  // "1,,2".
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty()) throw UsageError("--columns has an empty entry: " + text);
    int index = FindColumn(list, item);
    // A column name is looked up first; only then is an item of one to three digits taken as an
    // index, which keeps stoi from overflowing ("007" is 7). An index at or past ColumnCount is
    // refused.
    if (index < 0 && item.find_first_not_of("0123456789") == std::string::npos && item.size() < 4) {
      index = std::stoi(item);
      if (index >= ColumnCount(list)) index = -1;
    }
    if (index < 0) throw UsageError("--columns: no such column: " + item);
    columns.push_back(index);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return columns;
}

ListKind ParseListTag(const std::string& text) {
  if (text == "v1") return ListKind::v1;
  if (text == "v2") return ListKind::v2;
  // Anything else, "v1,v2" included, is refused; lists of tags are split by the caller first.
  throw UsageError("--tag takes v1 or v2, not " + text);
}

}  // namespace virelo::cli
