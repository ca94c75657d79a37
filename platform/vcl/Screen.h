#pragma once
// What a module asks of the screen again and again, kept between asks: each
// ask of the system costs round trips to the window system.

// The screen's colour depth in bits per pixel. Asked once, and again after a
// window of this module has heard of a display change.
int ScreenBitsPerPixel();

// The window procedure calls this on WM_DISPLAYCHANGE.
void ForgetScreenFormat();
