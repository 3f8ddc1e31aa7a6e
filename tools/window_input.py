#!/usr/bin/env python3
"""Plays a finger on a real game window under an X server, for looking at two windows that meet in one room.

    window_input.py DISPLAY tap X Y                  a tap, in pixels from the top left of the screen
    window_input.py DISPLAY key NAME                 a key pressed and let go, by its X name (Tab, Escape, w)
    window_input.py DISPLAY hold NAME SECONDS        a key held down for a while, as the throttle in a race
    window_input.py DISPLAY drag X1 Y1 X2 Y2 FILE    drags, draws the screen into FILE while still held, lets go

The game turns its view while a drag holds, and back once it ends, hence the picture in the middle of the drag.
It speaks the X server's test extension through the system's own libraries, so it needs nothing installed.
"""
import ctypes
import subprocess
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    opened = x11.XOpenDisplay(argv[1].encode())
    if not opened:
        sys.exit(f"no X server at {argv[1]}")
    display = ctypes.c_void_p(opened)

    def flush(pause=0.0):
        x11.XFlush(display)
        time.sleep(pause)

    def move(x, y):
        xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
        flush(0.04)

    def button(down):
        xtest.XTestFakeButtonEvent(display, 1, down, 0)
        flush(0.12)

    command = argv[2]
    if command == "tap":
        move(int(argv[3]), int(argv[4]))
        button(True)
        button(False)
    elif command in ("key", "hold"):
        code = x11.XKeysymToKeycode(display, ctypes.c_ulong(x11.XStringToKeysym(argv[3].encode())))
        xtest.XTestFakeKeyEvent(display, code, True, 0)
        flush(0.15 if command == "key" else float(argv[4]))
        xtest.XTestFakeKeyEvent(display, code, False, 0)
        flush()
    elif command == "drag":
        x1, y1, x2, y2 = map(int, argv[3:7])
        move(x1, y1)
        button(True)
        for step in range(1, 41):
            move(x1 + (x2 - x1) * step // 40, y1 + (y2 - y1) * step // 40)
        time.sleep(0.8)
        subprocess.run(["import", "-display", argv[1], "-window", "root", argv[7]], check=True)
        button(False)
    else:
        sys.exit(__doc__)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main(sys.argv)
