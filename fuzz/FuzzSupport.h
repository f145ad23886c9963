#pragma once

#include "AnisoSpecimen.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the fuzzer's bytes to this process's scratch file (named with the
// extension given; in /dev/shm when there is one) and returns its path.
std::string FuzzFile(const uint8_t* data, size_t size, const std::string& extension);

// Runs a reader of the (path, list, count) -> flag form on the bytes with
// message boxes scripted, and aborts when it breaks its promise: on false the
// list and count are unchanged, on true the count is the list's upper bound.
void FuzzRecordReader(bool (*reader)(const std::string&, SpecimenList&, int16_t&), const uint8_t* data,
                      size_t size, const std::string& extension);
