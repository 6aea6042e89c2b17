// The catalogue of journal texts: display words for journal types, document types, field and
// record kinds and report counters. English by default; the Belgian program switches to German
// at start-up. Texts are single-byte (Windows-1252) strings.
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/FiscalRecords.h"

std::string GetJournalText(std::int32_t code);
// "<type text> (<type>)", with "Fiscal journal type: " in front when WithLabel.
std::string GetJournalTypeText(std::int32_t journalType, bool withLabel);
// The document type's text, "BKOF: " or "EJNL: " in front for those sources.
std::string GetDocTypeText(const tFiscDocTypeRec& docType);
// Replaces the English texts by the German ones; called once, before any lookup.
void SetGermanTexts();
// Back to the English texts (tests switch between both languages).
void SetEnglishTexts();
