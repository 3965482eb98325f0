// Start-up messages of the model inside the benchmark executable (no benchmarks of its own).
#include "bench/last_startup_message.h"
#include "model/startup_message.h"

namespace {
std::string& Last() {
    static std::string message;
    return message;
}
} // namespace

const std::string& LastStartupMessage() { return Last(); }

void ShowStartupMessage(const char* text, const char* caption) { Last() = std::string(caption) + ": " + text; }
