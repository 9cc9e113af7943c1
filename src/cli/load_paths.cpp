#include "cli/load_paths.h"

#include <cstdio>

#include "cli/terminal_text.h"
#include "model/folder_loader.h"
#include "platform/file_system.h"

namespace virelo::cli {

LoadResult LoadCommandPaths(const GlobalOptions& global, const std::vector<std::string>& paths,
                            Workspace& workspace, Reporter& reporter) {
  if (paths.empty()) throw UsageError("no PATH given");
  std::vector<std::string> cleaned;
  for (std::string path : paths) {
    FileStatus status;
    if (GetFileStatus(path, status) != 0) throw UsageError("no such file or folder: " + path);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    cleaned.push_back(path);
  }
  workspace.bRecurseSubdirs = global.recurse ? 1 : 0;
  FileStatus first;
  const bool firstIsFolder = GetFileStatus(cleaned.front(), first) == 0 && first.isFolder();
  workspace.strCurrentFolder = firstIsFolder ? cleaned.front() : FolderPartOf(cleaned.front());
  while (workspace.strCurrentFolder.size() > 1 && workspace.strCurrentFolder.back() == '/') {
    workspace.strCurrentFolder.pop_back();
  }
  FolderLoader loader(workspace, reporter);
  LoadResult result = loader.LoadPaths(cleaned);
  if (!result.failure.empty()) throw CommandStopped();
  return result;
}

bool ReportUnreadableFolders(const LoadResult& result) {
  for (const UnreadableFolder& folder : result.unreadableFolders) {
    std::fprintf(stderr, "%s\t%s\n", ForTerminal(folder.path).c_str(), ForTerminal(UnreadableFolderText(folder)).c_str());
  }
  return result.unreadableFolders.empty();
}

std::vector<int> ParseColumnList(ListKind list, const std::string& text) {
  std::vector<int> columns;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty()) throw UsageError("--columns has an empty entry: " + text);
    int index = FindColumn(list, item);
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
  throw UsageError("--tag takes v1 or v2, not " + text);
}

}  // namespace virelo::cli
