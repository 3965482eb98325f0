#pragma once
// 16-bit PCM wave files from samples in -1..1.
#include <string>
#include <vector>

// Writes mono samples at the rate as a 16-bit PCM wave file (through a temporary name); false
// when it cannot be written.
bool WriteWaveFile(const std::string& path, const std::vector<float>& samples, int sample_rate);
