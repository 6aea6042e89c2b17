// A writer that records one readable line per call, so that whole call sequences compare as text.
#pragma once

#include <string>

#include "journal/KrTillFiscalStreamWriter.h"

namespace testutil {

// Appends a short tag and the values of each call to one public string, in call order, and hands
// nothing on to another writer. A test normally gives the object away to a chain and keeps a
// reference to Log, which is readable only while the writer lives. The optional counter belongs to
// the test and must outlive the writer, since the destructor still adds to it.
class tRecordingWriter : public tKrTillFiscalStreamWriter {
 public:
  explicit tRecordingWriter(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~tRecordingWriter() override {
    if (destroyed_) ++*destroyed_;
  }
  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override {
    // The type prefix keeps equal texts of different types apart: the integer 42 in field 4 gives
    // "Fld 4=INT:42", a text would give "TX:".
    Log += "Fld " + std::to_string(fieldNo) + "=" + std::string(TypePrefix(item.TypeCode())) + item.AsText() + "\n";
  }
  void SetFilePos(std::int64_t pos) override {
    // This override replaces the base method, so the base has to be called here or it would not
    // learn the position.
    tKrTillFiscalStreamWriter::SetFilePos(pos);
    Log += "Pos " + std::to_string(pos) + "\n";
  }
  void WriteFileHeader(const tFiscalFileHeaderRec& h) override {
    Log += "Hdr " + std::to_string(h.Key1) + " " + std::to_string(h.DateTime1) + " '" + h.Key6 + "' " + std::to_string(h.Key10) + " " +
           std::to_string(h.DateTime2) + " " + std::to_string(h.Key200) + " " + std::to_string(h.Key100) + " " + std::to_string(h.Key101) +
           "\n";
  }
  void WriteStreamHeader(const tFiscalStreamHeaderRec& h) override { Log += "StreamHdr " + h.HdrValue8 + "\n"; }
  void WriteVersion(std::int32_t kind, std::int32_t value) override {
    Log += "Ver " + std::to_string(kind) + "," + std::to_string(value) + "\n";
  }
  void WriteBlockInfo(const tFiscalBlockInfoRec& b) override {
    // Only the length of DataSign is logged, so blocks whose signatures differ but are equally
    // long give the same line.
    Log += "Blk " + std::to_string(b.ID) + " " + std::to_string(b.EcrAddr) + " " + std::to_string(b.DateTime) + " " +
           std::to_string(b.RegStartDT) + " " + std::to_string(b.RegEndDT) + " " + BcdFixToText(b.EcrNr) + " " + std::to_string(b.SerNr) +
           " '" + b.EcrName + "' " + std::to_string(b.HwID) + " " + std::to_string(b.FiscJnlType) + " '" + b.SwVer + "' " +
           std::to_string(b.DataSign.Len) + "\n";
  }
  void WriteEntryHeader(const tFiscalEntryHeaderRec& h) override {
    Log += "Jnl " + std::to_string(h.Type) + " " + std::to_string(h.Ver) + " " + std::to_string(h.VerMin) + " " +
           std::to_string(h.Codepage) + "\n";
  }
  void WriteEndOfEntry() override { Log += "EoE\n"; }
  void WriteLink(std::int32_t distance) override { Log += "Link " + std::to_string(distance) + "\n"; }
  void WriteCommand(std::int32_t code, std::int32_t level) override {
    Log += "Cmd " + std::to_string(code) + "@" + std::to_string(level) + "\n";
  }

  std::string Log;

 private:
  int* destroyed_;
};

}  // namespace testutil
