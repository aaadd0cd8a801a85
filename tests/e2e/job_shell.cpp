// e2e-job-shell [--background] PROGRAM [ARGUMENT...]: the least of a
// job-control shell.
//
// Runs the program as the foreground job of the terminal (with
// --background, as a background job, as `PROGRAM &` does). When the job
// stops (Ctrl-Z) it takes the terminal back, writes "job stopped" and waits
// for a line "fg", then gives the terminal back to the job and continues
// it, as a shell's fg does. It never touches the terminal's modes, so a
// test sees them exactly as the program left them. It exits as the job did.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

[[noreturn]] void run_job(char** argv, bool background) {
  setpgid(0, 0);
  if (!background) {
    tcsetpgrp(STDIN_FILENO, getpgrp());
  }
  std::signal(SIGTTOU, SIG_DFL);
  std::signal(SIGTTIN, SIG_DFL);
  execv(argv[0], argv);
  _exit(127);
}

/// Reads lines until one says "fg".
void wait_for_fg() {
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "fg") {
      return;
    }
  }
  _exit(1);  // the terminal went away
}

int exit_like(int status) {
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
    return 128 + WTERMSIG(status);
  }
  return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
  const bool background = argc > 1 && std::strcmp(argv[1], "--background") == 0;
  if (argc < (background ? 3 : 2)) {
    std::cerr << "usage: e2e-job-shell [--background] PROGRAM [ARGUMENT...]\n";
    return 2;
  }
  // A shell in the background of its own terminal must still set its
  // foreground: that would otherwise stop it.
  std::signal(SIGTTOU, SIG_IGN);
  std::signal(SIGTTIN, SIG_IGN);
  const pid_t job = fork();
  if (job == 0) {
    run_job(argv + (background ? 2 : 1), background);
  }
  setpgid(job, job);
  if (!background) {
    tcsetpgrp(STDIN_FILENO, job);
  }
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) {
      return 1;
    }
    if (!WIFSTOPPED(status)) {
      return exit_like(status);
    }
    tcsetpgrp(STDIN_FILENO, getpgrp());
    std::cout << "job stopped" << std::endl;
    wait_for_fg();
    tcsetpgrp(STDIN_FILENO, job);
    kill(-job, SIGCONT);
  }
}
