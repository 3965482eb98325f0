// The program's entry point: the start-up, the message loop and the exit of the shell.
#include "platform/win_window.h"
#include "shell/program_run.h"

int main(int argc, char** argv) {
    return RunProgram(ParseProgramOptions(argc, argv));
}
