#pragma once
// The stand-in as a spreadsheet application that is already running: it answers the
// shell's DDE "open" of a document, so the shell starts no process for the launch and
// gives its caller no process handle.
#include <functional>
#include <string>

// Offers the service "BrisantaSheet" with the topic "System" and calls `ready` once it
// does. The first command [open("PATH")] runs `open` with PATH on a thread of its own,
// while this one keeps the conversation's messages flowing; calls `done` when the shell
// has ended the conversation; returns when `open` has.
int ServeDde(const std::function<void()>& ready, const std::function<void(std::wstring)>& open,
             const std::function<void()>& done);
