// Runs a built program as a user does and collects its console output and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testutil {

struct tProgramRun {
  int Code;
  std::string Output;
};

inline tProgramRun Execute(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace testutil
