// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "platform/file_error.h"
#include "platform/whole_file.h"

namespace virelo::cli {

namespace {

std::string ReadStandardInput(const std::string& what) {
  // Shared by every call in the run: the first "-" claims standard input, so a second one fails
  // before reading an input the first has already drained.
  static bool taken = false;
  if (taken) throw UsageError("standard input (-) can feed only one option");
  taken = true;
  std::string text;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
  if (std::ferror(stdin)) throw UsageError(what + ": standard input: " + std::strerror(errno));
  return text;
}

}  // namespace

std::string ReadOptionInput(const std::string& path, const std::string& what) {
  if (path == "-") return ReadStandardInput(what);
  try {
    return ReadWholeFile(path);
  } catch (const FileError& e) {
    throw UsageError(what + ": " + e.what());
  }
}

}  // namespace virelo::cli
