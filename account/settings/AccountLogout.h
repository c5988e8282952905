#pragma once

// What logging out ends for the account that leaves: its scheduled dose reminders, its messaging session
// and its cached health profile. The current-user record stays, as the landing screen expects.
void endAccountSession();
