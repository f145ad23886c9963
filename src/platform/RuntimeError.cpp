/*
 * Builds the thrown error, whose what() reads "Error <number>: <description>" without the source.
 */
#include "RuntimeError.h"

RuntimeError::RuntimeError(int number, std::string source, std::string description)
    : std::runtime_error("Error " + std::to_string(number) + ": " + description), mNumber(number),
      mSource(std::move(source)), mDescription(std::move(description)) {}

void RaiseError(int number, const std::string& source, const std::string& description) {
    throw RuntimeError(number, source, description);
}
