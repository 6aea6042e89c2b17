// The program's parameters, gathered from "CMDLINE.CFG", the command line and "@@" parameter
// files. Switches are looked up by name and removed when found, so that only the positional
// parameters remain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class tKrComline {
 public:
  static constexpr int kMaxParameters = 100;
  // The largest parameter file read (also the longest line of one).
  static constexpr std::int64_t kMaxFileSize = 1 << 20;

  // Arguments as the process received them, the program path first. The configuration file is
  // read from the current directory when the list is first used.
  explicit tKrComline(std::vector<std::string> processArguments, std::string configFile = "CMDLINE.CFG");

  int Count();
  // Index 0 is the program path, 1..Count the stored parameters; anything else is empty.
  std::string Parameter(int index);
  // True when the switch was present (matched without regard to case, followed by nothing, ":"
  // or "="); every occurrence is removed and Value holds the last one's value.
  bool Switch(const std::string& name, std::string& value);
  bool Switch(const std::string& name);
  void Remove(int index);
  // What kept the list from being gathered as given, empty when nothing did: a parameter file
  // named by "@@" that is missing or cannot be read, a parameter file (CMDLINE.CFG included) that
  // is no plain file (a FIFO or a device could block or never end) or larger than kMaxFileSize,
  // or more than kMaxParameters parameters. A parameter list with such a fault is not used.
  const std::string& Error();

 private:
  void Load();
  void Offer(const std::string& text);
  // A missing file is a fault only when Required (the configuration file may be absent).
  void OfferFile(const std::string& fileName, bool required);
  void Fail(const std::string& error);

  std::vector<std::string> arguments_;
  std::string configFile_;
  std::vector<std::string> parameters_;
  bool loaded_ = false;
  std::string error_;
};
