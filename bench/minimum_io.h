// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The least I/O any folder load of these files needs, the yardstick of the load
// benchmarks: open each file, read its first 4 KiB and its last 128 bytes, close it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

inline void MinimumIo(const std::vector<std::string>& files) {
  char head[4096];
  char tail[128];
  for (const auto& path : files) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    benchmark::DoNotOptimize(::pread(fd, head, sizeof head, 0));
    const off_t size = ::lseek(fd, 0, SEEK_END);
    benchmark::DoNotOptimize(::pread(fd, tail, sizeof tail, size > 128 ? size - 128 : 0));
    ::close(fd);
  }
}
