/*
 * Turns the service's command line into a ServiceOptions, reading argv from index 1 and stopping
 * at the first bad option with `error` set. "--no-reply" takes no value. "--log" and "--pipe" take
 * the next word as text. Every other known option takes the next word as a number, read through
 * ParseNumber. An option given twice keeps its last value, since each one simply overwrites its
 * field.
 */
#include "ServiceOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

// strtoul with base 0 accepts decimal, hex with 0x and octal with a leading 0, so "0x10" gives 16
// and "010" gives 8.
bool ParseNumber(const char* text, uint32_t& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    unsigned long parsed = std::strtoul(text, &end, 0);
    // Anything left after the digits fails, so "12ms" is rejected rather than read as 12.
    if (*end != '\0')
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

}  // namespace

bool ParseServiceOptions(int argc, char** argv, ServiceOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (std::strcmp(name, "--no-reply") == 0) {
            options.noReply = true;
            continue;
        }
        // Null when the option is the last word; both the text and the number paths reject that.
        const char* argument = i + 1 < argc ? argv[i + 1] : nullptr;
        std::string* text = std::strcmp(name, "--log") == 0    ? &options.logFile
                            : std::strcmp(name, "--pipe") == 0 ? &options.pipeName
                                                               : nullptr;
        if (text) {
            // A pipe name holding a backslash gets the same error as a missing one.
            if (!argument || !*argument || (text == &options.pipeName && std::strchr(argument, '\\'))) {
                error = std::string(name) + (text == &options.logFile ? " needs a file name" : " needs a pipe name");
                return false;
            }
            *text = argument;
            ++i;
            continue;
        }

        uint32_t* target = nullptr;
        // Read into an unsigned local first, because options.replyBytes is an int whose -1 means
        // the answer's natural size; the limit check keeps the stored value within 0..4096.
        uint32_t replyBytes = 0;
        if (std::strcmp(name, "--state") == 0)
            target = &options.state;
        else if (std::strcmp(name, "--detail") == 0)
            target = &options.detail;
        else if (std::strcmp(name, "--word0") == 0)
            target = &options.word0;
        else if (std::strcmp(name, "--delay-ms") == 0)
            target = &options.delayMs;
        else if (std::strcmp(name, "--stall-first") == 0)
            target = &options.stallFirst;
        else if (std::strcmp(name, "--reply-bytes") == 0)
            target = &replyBytes;
        else {
            error = std::string("unknown option ") + name;
            return false;
        }
        if (!ParseNumber(argument, *target)) {
            error = std::string(name) + " needs a number";
            return false;
        }
        if (target == &replyBytes) {
            if (replyBytes > 4096) {
                error = "--reply-bytes is at most 4096";
                return false;
            }
            options.replyBytes = static_cast<int>(replyBytes);
        }
        // Skips the value word just consumed.
        ++i;
    }
    return true;
}
