#!/usr/bin/env python3
"""Drives the own car of a game window round a ranked course with real X key presses, as a player at a keyboard.

    window_driver.py DISPLAY LOG [--until TEXT] [--timeout SECONDS] [--speed KMH] [--hold FRAMES]

The game must run with --track-cars (0.02 logs the car every frame): its log LOG then holds the course once
("[track] course: x z; x z; ...") and, every frame, where the own car is, how fast it goes and which way it faces
("[track] view 1001 own at network time 12.300: 1.00 0.50 -3.25 at 49.8 km/h heading 90.0"). From these alone the
driver decides which of the keys w (throttle), s (brake), a and d (steering) to hold, and presses them on DISPLAY
through the X server's test extension, like window_input.py. A key that it presses or lets go stays so for at least
FRAMES of the game's frames (3 without), measured from the log, so that even a slow renderer sees every press.

It drives until a line of the log written after its start holds TEXT ("[ranked] result:" without), then lets every
key go and prints the frame time it measured and how far it drove.
"""
import argparse
import ctypes
import math
import os
import re
import statistics
import sys
import time

OWN = re.compile(r"\[track\] view \d+ own at network time ([-\d.]+): ([-\d.]+) [-\d.]+ ([-\d.]+) at ([-\d.]+) km/h "
                 r"heading ([-\d.]+)")
COURSE = "[track] course: "


class Keys:
    """The driving keys of one X display, each pressed or let go no sooner than `hold` frames after its last change."""

    def __init__(self, display_name, hold):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        opened = self.x11.XOpenDisplay(display_name.encode())
        if not opened:
            sys.exit(f"no X server at {display_name}")
        self.display = ctypes.c_void_p(opened)
        self.hold = hold
        self.down = {}
        self.changed = {}  # frame of the last change, by key
        self.codes = {name: self.x11.XKeysymToKeycode(self.display, ctypes.c_ulong(
            self.x11.XStringToKeysym(name.encode()))) for name in "wsad"}

    def want(self, name, pressed, frame, force=False):
        if self.down.get(name, False) == pressed:
            return
        if not force and frame - self.changed.get(name, -self.hold) < self.hold:
            return
        self.xtest.XTestFakeKeyEvent(self.display, self.codes[name], pressed, 0)
        self.x11.XFlush(self.display)
        self.down[name] = pressed
        self.changed[name] = frame

    def release_all(self):
        for name in "wsad":
            self.want(name, False, 0, force=True)


class Course:
    """A closed course as points in driving order, with distances along it."""

    def __init__(self, points):
        self.points = points
        self.along = [0.0]
        for i in range(1, len(points) + 1):
            a, b = points[i - 1], points[i % len(points)]
            self.along.append(self.along[-1] + math.dist(a, b))
        self.length = self.along[-1]

    def nearest(self, at, hint=None, reach=12):
        """The index of the segment nearest the point and the distance along the course there; near `hint` if given."""
        n = len(self.points)
        candidates = range(n) if hint is None else [(hint + k) % n for k in range(-2, reach)]
        best = None
        for i in candidates:
            a, b = self.points[i], self.points[(i + 1) % n]
            dx, dz = b[0] - a[0], b[1] - a[1]
            span = dx * dx + dz * dz or 1.0
            t = max(0.0, min(1.0, ((at[0] - a[0]) * dx + (at[1] - a[1]) * dz) / span))
            p = (a[0] + dx * t, a[1] + dz * t)
            d = math.dist(p, at)
            if best is None or d < best[0]:
                best = (d, i, self.along[i] + t * math.sqrt(span))
        return best

    def point_at(self, s):
        s %= self.length
        i = max(0, min(len(self.points) - 1, next(k for k in range(1, len(self.along)) if self.along[k] >= s) - 1))
        a, b = self.points[i], self.points[(i + 1) % len(self.points)]
        span = self.along[i + 1] - self.along[i] or 1.0
        t = (s - self.along[i]) / span
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def heading_at(self, s):
        a, b = self.point_at(s), self.point_at(s + 4)
        return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def turn(a, b):
    """Degrees from heading a to heading b, -180 to 180; positive turns right."""
    return (b - a + 180) % 360 - 180


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("display")
    parser.add_argument("log")
    parser.add_argument("--until", default="[ranked] result:")
    parser.add_argument("--timeout", type=float, default=400)
    parser.add_argument("--speed", type=float, default=75, help="km/h on a straight")
    parser.add_argument("--hold", type=int, default=3, help="frames that a key stays as it was last set")
    options = parser.parse_args()

    course = None
    # The one the game set aside when its log grew full first, then the log itself.
    if os.path.exists(options.log + ".old"):
        with open(options.log + ".old", errors="replace") as older:
            for line in older:
                if COURSE in line:
                    course = line.split(COURSE, 1)[1]
    log = open(options.log, errors="replace")
    for line in log:
        if COURSE in line:
            course = line.split(COURSE, 1)[1]
    if course is None:
        sys.exit(f"no course in {options.log}: is the game running with --track-cars?")
    course = Course([tuple(map(float, p.split())) for p in course.strip().split(";")])
    keys = Keys(options.display, options.hold)
    frames, times, segment = 0, [], None
    started, driven, last_place, stuck_since = time.monotonic(), 0.0, None, None
    try:
        while time.monotonic() - started < options.timeout:
            line = log.readline()
            if not line:
                # The game sets a full log aside and starts a new one under the same name.
                try:
                    renewed = os.stat(options.log).st_ino != os.fstat(log.fileno()).st_ino
                except FileNotFoundError:
                    renewed = False
                if renewed:
                    log.close()
                    log = open(options.log, errors="replace")
                else:
                    time.sleep(0.005)
                continue
            if options.until in line:
                break
            match = OWN.search(line)
            if not match:
                continue
            now, x, z, speed, heading = map(float, match.groups())
            times.append(now)
            frames += 1
            place = (x, z)
            if last_place:
                driven += math.dist(place, last_place)
            last_place = place
            near = course.nearest(place, segment)
            if near[0] > 25:  # lost the thread, as after a recovery: look along the whole course again
                near = course.nearest(place)
            _, segment, s = near
            mps = speed / 3.6
            # Steering: towards a point on the course ahead, farther at speed.
            ahead = course.point_at(s + max(8.0, min(26.0, 5 + 0.9 * mps)))
            error = turn(heading, math.degrees(math.atan2(ahead[0] - x, ahead[1] - z)))
            deadband = 3.0
            keys.want("d", error > deadband, frames)
            keys.want("a", error < -deadband, frames)
            # Speed: slower before a bend, by how much the course turns over the next stretch.
            bend = max(abs(turn(course.heading_at(s), course.heading_at(s + d))) for d in (15, 30, 45))
            wanted = max(32.0, options.speed - 0.6 * bend)
            if abs(error) > 35:
                wanted = min(wanted, 30.0)
            keys.want("w", speed < wanted, frames)
            keys.want("s", speed > wanted + 12 and speed > 20, frames)
            # Standing with the throttle held: a wall or a spin. Back off a little, then go on.
            if speed < 3 and keys.down.get("w"):
                stuck_since = stuck_since or now
                if now - stuck_since > 3:
                    keys.release_all()
                    keys.want("s", True, frames, force=True)
                    time.sleep(1.5)
                    keys.want("s", False, frames, force=True)
                    stuck_since = None
            else:
                stuck_since = None
    finally:
        keys.release_all()
        log.close()
    steps = [b - a for a, b in zip(times, times[1:]) if b > a]
    frame = statistics.median(steps) if steps else float("nan")
    print(f"drove {driven:.0f} m of a {course.length:.0f} m course in {frames} frames; "
          f"frame time {frame * 1000:.0f} ms (median), keys held at least {options.hold} frames")


if __name__ == "__main__":
    main()
