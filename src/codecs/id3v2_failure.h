// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "codecs/id3v2.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace virelo {

// Runs one ID3v2 read or write and lets only FileError, FileRefused, ID3v2Error and
// std::bad_alloc out: whatever else TagLib or the standard library throws becomes an
// ID3v2Error that names the file, so callers record it per file and go on. Memory running
// out passes unchanged, for the callers to say so in words; no exception's own text (a type
// or function name such as "std::bad_alloc" or "vector::reserve") reaches a user.
template <typename Work>
auto GuardID3v2Work(const std::string& path, Work&& work) -> decltype(work()) {
  try {
    return std::forward<Work>(work)();
  } catch (const FileError&) {
    throw;
  } catch (const ID3v2Error&) {
    throw;
  } catch (const FileRefused&) {
    throw;  // a file left as it was, with the reason in its words
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    throw ID3v2Error("ID3v2 tag of \"" + path + "\": an internal error stopped the work on it");
  }
}

}  // namespace virelo
