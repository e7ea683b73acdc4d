// A figure from a process's /proc status file, such as "VmHWM:" (peak memory) or
// "VmRSS:", in kB; -1 when there is none. `pid` is "self" or a process id.
#pragma once

#include <cstring>
#include <fstream>
#include <string>

inline long procStatusKb(const std::string& pid, const char* key) {
    std::ifstream in("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
    return -1;
}
