// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/mpeg_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codecs/mpeg_header_read_window.h"
#include "codecs/tag_sizes.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// Header fields by bit position (bit 0 is the least significant).
struct HeaderFields {
  explicit HeaderFields(std::uint32_t h)
      : version((h >> 19) & 3), layerCode((h >> 17) & 3), protection((h >> 16) & 1),
        bitrateIndex((h >> 12) & 15), sampleIndex((h >> 10) & 3), padding((h >> 9) & 1),
        mode((h >> 6) & 3), copyright((h >> 3) & 1), original((h >> 2) & 1), emphasis(h & 3) {}
  unsigned version;     // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1
  unsigned layerCode;   // 1 Layer III, 2 Layer II, 3 Layer I, 0 reserved
  unsigned protection;  // 0: frames carry a CRC
  unsigned bitrateIndex;
  unsigned sampleIndex;
  unsigned padding;
  unsigned mode;        // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  unsigned copyright;
  unsigned original;
  unsigned emphasis;
};

// Version codes: 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1. Layer codes: 1 Layer III,
// 2 Layer II, 3 Layer I.
constexpr unsigned kReservedVersion = 1, kMpeg1 = 3;
constexpr unsigned kLayer3 = 1, kLayer1 = 3;

// kbit/s by bitrate index (ISO/IEC 11172-3 and 13818-3); MPEG 2.5 uses the MPEG 2 rows.
constexpr int kBitratesMpeg1[3][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},       // Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},      // Layer II
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}};  // Layer I
constexpr int kBitratesMpeg2Layer1[16] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0};
constexpr int kBitratesMpeg2Layer23[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};

// Hz by version and sampling index (index 3 is reserved).
constexpr int kFrequencies[4][4] = {
    {11025, 12000, 8000, 0}, {0, 0, 0, 0}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};

int TableBitrate(const HeaderFields& f) {
  if (f.layerCode == 0 || f.version == kReservedVersion) return 0;
  if (f.version == kMpeg1) return kBitratesMpeg1[f.layerCode - 1][f.bitrateIndex];
  return f.layerCode == kLayer1 ? kBitratesMpeg2Layer1[f.bitrateIndex] : kBitratesMpeg2Layer23[f.bitrateIndex];
}

// Bytes per frame for each kbit/s·1000/Hz: the samples of a frame / 8. Layer I counts in
// 4-byte slots, so its 12 becomes 48; MPEG 2 and 2.5 Layer III frames hold half the samples.
int BytesPerBitrateUnit(const HeaderFields& f) {
  if (f.layerCode == kLayer1) return 48;
  if (f.layerCode == kLayer3 && f.version != kMpeg1) return 72;
  return 144;
}

// Size of the Layer III side information, after which an encoder puts its Xing header.
int SideInfoSize(const HeaderFields& f) {
  const bool mono = f.mode == 3;
  if (f.version == kMpeg1) return mono ? 17 : 32;
  return mono ? 9 : 17;
}

// 3363450 -> "3,363,450"
std::string WithThousandsSeparators(std::int64_t n) {
  const std::string digits = std::to_string(n);
  const std::size_t firstDigit = digits[0] == '-' ? 1 : 0;
  std::string text = digits.substr(0, firstDigit);
  for (std::size_t i = firstDigit; i < digits.size(); ++i) {
    // A separator stands before every digit whose count of followers is a positive multiple of 3.
    if (i > firstDigit && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// "mm:ss", or "hh:mm:ss" from one hour on.
std::string PlayingTimeText(std::int64_t seconds) {
  const long long s = seconds % 60;
  const long long h = (seconds - s) / 3600;
  const long long m = (seconds - s) / 60 - 60 * h;
  char text[64];
  if (h > 0) std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
  else std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
  return text;
}

std::string VersionText(const HeaderFields& f) {
  static constexpr const char* kVersions[4] = {"2.5", "0.0", "2.0", "1.0"};
  return std::string("MPEG ") + kVersions[f.version] + " Layer " + std::to_string(4 - f.layerCode);
}

MpegHeaderTexts NoFrameTexts(std::int64_t fileSize) {
  MpegHeaderTexts t;
  t.fileSize = WithThousandsSeparators(fileSize) + " bytes";
  t.headerPosition = "0 bytes";
  t.length = PlayingTimeText(0);
  t.mpegVersion = "MPEG 0 Layer 0";
  t.bitrate = "0 kbps";
  t.frames = "0";
  t.frequency = "0 Hz";
  t.mode = "Invalid";
  t.crc = "No";
  t.copyright = "No";
  t.original = "No";
  t.emphasis = "Invalid";
  return t;
}

}  // namespace

void MpegHeader::Analyse(const std::string& path) noexcept {
  try {
    Reset();
    path_ = path;
    if (!HasMp3Extension(path)) return;
    // Only regular files: opening a FIFO named *.mp3 would wait for a writer forever.
    FileStatus status;
    if (GetFileStatus(path, status) != 0 || !status.isRegularFile()) return;
    const File file(path, File::Mode::read);
    FindFirstFrame(file);
  } catch (...) {
    Reset();
  }
}

void MpegHeader::Analyse(const File& file) noexcept {
  try {
    Reset();
    path_ = file.path();
    openFileSize_ = file.size();
    if (!HasMp3Extension(path_)) return;
    FindFirstFrame(file);
  } catch (...) {
    Reset();
  }
}

void MpegHeader::AnalyseOrRaise(const File& file) {
  Reset();
  path_ = file.path();
  openFileSize_ = file.size();
  FindFirstFrame(file);
}

void MpegHeader::Reset() {
  openFileSize_ = -1;
  headerPosition_ = -1;
  vbr_ = false;
  xingFrames_ = -1;
}

// The first position p at or behind the ID3v2 tag where a valid header stands and another
// one follows at p + frame length. The search gives up at the first valid header whose
// frame would reach the end of the file. Read failures raise and end the search in Analyse.
void MpegHeader::FindFirstFrame(const File& file) {
  const std::int64_t size = file.size();
  MpgReadWindow window(file);
  for (std::int64_t p = GetPrependedTagSize(file, size);; ++p) {
    p = window.NextSync(p, size);
    if (p >= size) return;
    const std::uint8_t* first = window.At(p, 4, p);
    if (first == nullptr || !ParseHeader(first)) continue;
    const std::int64_t next = p + GetFrameLength();
    if (next >= size) return;
    const std::uint8_t* second = window.At(next, 4, p);
    if (second == nullptr || !ParseHeader(second)) continue;

    ParseHeader(window.At(p, 4, p));  // the window holds p; dwHeader becomes the first header
    ReadXing(window.At(p + 4 + SideInfoSize(HeaderFields(header_)), 12, p));
    headerPosition_ = p;
    return;
  }
}

// An encoder of a variable-bitrate stream puts "Xing", flags and the frame count into the
// first frame. "Info" (the same for a constant bitrate) and VBRI headers do not count.
void MpegHeader::ReadXing(const std::uint8_t* bytes) {
  if (bytes == nullptr || std::memcmp(bytes, "Xing", 4) != 0) return;
  xingFrames_ = (std::int64_t{bytes[8]} << 24) | (bytes[9] << 16) | (bytes[10] << 8) | bytes[11];
  vbr_ = true;
}

bool MpegHeader::ParseHeader(const std::uint8_t bytes[4]) {
  header_ = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
               (std::uint32_t{bytes[2]} << 8) | bytes[3];
  const HeaderFields f(header_);
  return bytes[0] == 0xFF && bytes[1] >= 0xE0 && f.version != kReservedVersion && f.layerCode != 0 &&
         f.bitrateIndex != 0 && f.bitrateIndex != 15 && f.sampleIndex != 3 && f.emphasis != 2;
}

std::int64_t MpegHeader::GetFileSize() const {
  if (openFileSize_ >= 0) return openFileSize_;
  FileStatus status;
  if (GetFileStatus(path_, status) != 0) return 0;
  return status.size;
}

int MpegHeader::GetFrequency() const {
  const HeaderFields f(header_);
  return kFrequencies[f.version][f.sampleIndex];
}

int MpegHeader::GetBitrate() const { return BitrateFor(vbr_ ? GetFileSize() : 0); }

int MpegHeader::GetFrameLength() const {
  const int frequency = GetFrequency();
  if (frequency == 0) return 0;
  const HeaderFields f(header_);
  const std::int64_t bitsPerSecond = std::int64_t{TableBitrate(f)} * 1000;
  if (f.layerCode == kLayer1) return static_cast<int>((12 * bitsPerSecond / frequency + f.padding) * 4);
  return static_cast<int>(BytesPerBitrateUnit(f) * bitsPerSecond / frequency + f.padding);
}

std::int64_t MpegHeader::GetFrameCount() const { return FrameCountFor(vbr_ ? 0 : GetFileSize()); }

// The bytes from the first frame to the end of the file (0 when there is no frame, or the
// file has shrunk below the frame since the analysis).
std::int64_t MpegHeader::AudioBytes(std::int64_t fileSize) const {
  if (headerPosition_ < 0) return 0;
  return std::max<std::int64_t>(0, fileSize - headerPosition_);
}

int MpegHeader::BitrateFor(std::int64_t fileSize) const {
  const HeaderFields f(header_);
  if (!vbr_) return TableBitrate(f);
  if (xingFrames_ <= 0) return 0;
  // The average frame length tells the average bitrate.
  const float bytesPerFrame = static_cast<float>(static_cast<double>(AudioBytes(fileSize)) / xingFrames_);
  const double kbps = GetFrequency() * static_cast<double>(bytesPerFrame) / (BytesPerBitrateUnit(f) * 1000.0);
  return static_cast<int>(kbps);
}

std::int64_t MpegHeader::FrameCountFor(std::int64_t fileSize) const {
  if (vbr_) return xingFrames_;
  const int frameLength = GetFrameLength();
  if (frameLength == 0) return 0;
  return AudioBytes(fileSize) / frameLength;
}

MpegHeaderTexts MpegHeader::Describe() const {
  const std::int64_t size = GetFileSize();
  if (headerPosition_ < 0) return NoFrameTexts(size);

  const HeaderFields f(header_);
  const int bitrate = BitrateFor(size);
  static constexpr const char* kModes[4] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono"};
  static constexpr const char* kEmphases[4] = {"None", "50/15 ms", "reserved", "CCIT J.17"};

  MpegHeaderTexts t;
  t.fileSize = WithThousandsSeparators(size) + " bytes";
  t.headerPosition = std::to_string(headerPosition_) + " bytes";
  t.length = PlayingTimeText(bitrate == 0 ? 0 : AudioBytes(size) * 8 / (std::int64_t{bitrate} * 1000));
  t.mpegVersion = VersionText(f);
  t.bitrate = std::to_string(bitrate) + (vbr_ ? " kbps VBR" : " kbps");
  t.frequency = std::to_string(GetFrequency()) + " Hz";
  t.mode = kModes[f.mode];
  t.frames = std::to_string(FrameCountFor(size));
  t.crc = f.protection == 0 ? "Yes" : "No";
  t.copyright = f.copyright == 1 ? "Yes" : "No";
  t.original = f.original == 1 ? "Yes" : "No";
  t.emphasis = kEmphases[f.emphasis];
  return t;
}

}  // namespace virelo
