// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_frame_factory.h"

namespace virelo {

namespace {

// Lower-case letters never pass TagLib's check of the identifiers it reads, so no stored
// frame can carry this name.
const char* const kGenreStandIn = "Tcon";

// ID3v2.2 frame names and their ID3v2.3 equivalents.
const char* const kV22ToV23[][2] = {
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"},
    {"EQU", "EQUA"}, {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"MCI", "MCDI"}, {"MLL", "MLLT"},
    {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"}, {"SLT", "SYLT"}, {"STC", "SYTC"},
    {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCR", "TCOP"},
    {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TIM", "TIME"},
    {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"},
    {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"}, {"TP1", "TPE1"},
    {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"},
    {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"},
    {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"}, {"TXX", "TXXX"},
    {"TYE", "TYER"}, {"UFI", "UFID"}, {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"},
    {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"},
    // Names some players use in ID3v2.2 tags for sorting and compilations.
    {"TCP", "TCMP"}, {"TS2", "TSO2"}, {"TSA", "TSOA"}, {"TSC", "TSOC"}, {"TSP", "TSOP"},
    {"TST", "TSOT"},
};

// ID3v2.2 frames whose content has no ID3v2.3 form; TagLib discards them on save.
bool IsObsoleteV22Frame(const TagLib::ByteVector& id) { return id == "CRM" || id == "LNK"; }

bool RenameV22Frame(FrameHeaderAccess::Header* header) {
  const TagLib::ByteVector id = header->frameID();
  if (IsObsoleteV22Frame(id)) return false;
  for (const auto& pair : kV22ToV23) {
    if (id == pair[0]) {
      header->setFrameID(pair[1]);
      break;
    }
  }
  // "PIC" keeps its name: TagLib converts the ID3v2.2 picture format itself.
  return true;
}

}  // namespace

const StoredFrameFactory* StoredFrameFactory::instance() {
  static const StoredFrameFactory factory;
  return &factory;
}

bool StoredFrameFactory::updateFrame(FrameHeaderAccess::Header* header) const {
  bool keep = true;
  if (header->version() == 2) keep = RenameV22Frame(header);
  else if (header->version() >= 4) keep = FrameFactory::updateFrame(header);  // only fixes a TagLib typo
  if (header->frameID() == "TCON") header->setFrameID(kGenreStandIn);
  return keep;
}

void StoredFrameFactory::RestoreGenreName(TagLib::ID3v2::Frame* frame) {
  if (frame->frameID() == kGenreStandIn) FrameHeaderAccess::Of(frame)->setFrameID("TCON");
}

}  // namespace virelo
