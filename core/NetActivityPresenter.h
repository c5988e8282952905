#pragma once

// Shows the server client's activity to the person: a screen's request hides the progress view shown and
// shows a new one with its title; a failed answer hides it before the screen hears of the failure, a
// successful one after the screen has handled it; an unreachable network brings the no-network alert.
class NetActivityPresenter {
public:
    // Connects it to the client; calls after the first do nothing.
    static void install();
};
