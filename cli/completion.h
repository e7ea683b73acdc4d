#pragma once
// Shell completions for loancalc-cli, made from the same option tables as its --help, so
// that they cannot drift apart: commands, each command's options with their help texts,
// the choices of an option that takes one of a few words (debj|debx), file names where
// an option takes a FILE.

#include <string>

namespace cli {

// The script for "bash", "zsh" or "fish"; empty for any other shell.
std::string completionScript(const std::string& shell);

}  // namespace cli
