// The catalogue of journal texts: display words for journal types, document types, field and
// record kinds and report counters, in English or in German (the Belgian program's choice, made
// when it is built and handed down with the run). Texts are single-byte (Windows-1252) strings.
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/FiscalRecords.h"

enum class eTextLanguage { English, German };

class tJournalTexts {
 public:
  explicit tJournalTexts(eTextLanguage language = eTextLanguage::English) : language_(language) {}

  // The text of a code; a German text falls back to the English one where there is none.
  std::string Text(std::int32_t code) const;
  // "<type text> (<type>)", with "Fiscal journal type: " in front when WithLabel.
  std::string JournalType(std::int32_t journalType, bool withLabel) const;
  // The document type's text, "BKOF: " or "EJNL: " in front for those sources.
  std::string DocType(const tFiscDocTypeRec& docType) const;

 private:
  eTextLanguage language_;
};
