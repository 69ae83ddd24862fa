#pragma once

// Enumerations of the server client, stored as plain ints.

// The two request-status slots.
enum ServerRequestType : int {
    ServerRequestTypeNotification = 0,  // notification polling
    ServerRequestTypeSignIn = 1,        // the signed-in state
};

enum ServerRequestStatus : int {
    ServerRequestStatusRunning = 0,
    ServerRequestStatusIdle = 1,
};

enum NetworkCurrentStatus : int {
    NetworkCurrentStatusNormal = 1,
    NetworkCurrentStatusChanged = 2,  // requests refused for a while
};

// What room.getStatus reports to the waiting room.
enum WaitingRoomStatus : int {
    WaitingRoomStatusWaiting = 0,
    WaitingRoomStatusReady = 1,
    WaitingRoomStatusClosed = 2,
    WaitingRoomStatusUnused = 3,
    WaitingRoomStatusFailed = 4,
};

enum StartBuddyRoomType : int {
    StartBuddyRoomTypeNew = 0,    // from a list of user ids
    StartBuddyRoomTypeSaved = 1,  // a saved room by its id
};

enum LeaderboardType : int {
    LeaderboardTypeGlobal = 0,
    LeaderboardTypeFriends = 1,
};
