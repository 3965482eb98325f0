#!/usr/bin/env python3
"""Rasterises a theatre description into a map source (data/maps/TITLE.txt).

The coastlines, lakes, islands, rivers and country borders come from the GSHHG and DCW data
sets read with GMT (Debian packages gmt, gmt-gshhg-high, gmt-dcw); the build itself never runs
this script: its output, the readable map source, is committed beside the briefing.

    tools/mapgeo/theatre_map.py data/theatres/NAME.theatre

A theatre is UTF-8 text; '#' starts a comment line. Lines:
  output FILE                  the map source to write, relative to the theatre file
  include FILE                 the lines of FILE (relative to the theatre file) in its place:
                               the geography that scenarios of one theatre share
  frame WEST NORTH EAST        longitudes of the left edge of column 0 and the right edge of
                               the last column, latitude of the top edge of row 0
  size N                       the map is N x N hexes (copied into the map source)
  rivers LEVEL...              GSHHG river levels drawn as rivers (1 major ... 4 minor)
  deep LEVEL...                river levels drawn as deep rivers instead
  river_min N                  only river lines that pass at least N hexes (default 1)
  land_min N                   a hex is land when N of its 25 samples are (default 10); lower
                               keeps narrow islands
  closed CODE...               DCW country codes whose land is closed ground (terrain 0)
  area LETTER LON LAT LON LAT ...
                               terrain LETTER on the land hexes whose centre lies in the
                               polygon (relief, forest, desert, marsh), later areas on top
  shoal LON LAT LON LAT ...    shoal on the shallow-sea hexes whose centre lies in the polygon
                               (beaches and reef flats where landing craft can beach)
  line LETTER LON LAT LON LAT ...
                               terrain LETTER on the land hexes a polyline passes (ridges)
  site TYPE NAME LON LAT OWNER [variant V] [key]
                               a site (type by number or map letter) at the hex of the point;
                               its hex becomes land
  road NAME NAME ...           roads between the named sites, each along the shortest land path
  party NATION WEAPON KIND AT [count C] [flags...]
                               C parties near AT (a site's name or LON,LAT), each on the nearest
                               free hex its KIND stands on (land: tracks and wheels, foot, amph,
                               sea: open sea, coastal: with the shallow sea, beach: shoal; see
                               STANDS); air
                               parties and parties given "stowed" stand in the named site;
                               "exact" puts them on AT's hex (and east of it) as they are
  title, turns, fog, nation    copied into the map source as they stand
Hexes: column x, row y; odd rows stand half a hex to the east, rows 3/4 of a hex apart (the
map picture's layout). Water touching land is shallow sea, open water sea.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile
from collections import deque

SITE_LETTERS = "CLIVPAFONHBSRUGX"  # types 27 to 42
PASS_WORDS = ("title", "turns", "fog", "nation")
WATER = set("os-w")
RIVERS = set("~=")
# The terrain letters a party of each kind is placed on (by the terrain table's movement costs;
# rivers, which need an ability, and sites are left out): vehicles on tracks or wheels, foot,
# amphibious vehicles, ships; landing ships beached on a shoal.
STANDS = {
    "land": set(".,\"tThdDu+:;'yYn"),
    "foot": set(".,\"tThmdDu+:;'yYnk"),
    "amph": set(".\":'"),
    "sea": set("w"),
    "coastal": set("-w"),
    "beach": set("s"),
}


def gmt(args, home):
    env = dict(os.environ, HOME=home)
    done = subprocess.run(["gmt"] + args, env=env, cwd=home, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit("gmt " + " ".join(args) + ": " + done.stderr.strip())
    return done.stdout


def segments(text):
    """The polylines of GMT's multisegment output."""
    out, current = [], []
    for line in text.splitlines():
        if line.startswith(">"):
            if current:
                out.append(current)
            current = []
        elif line.strip() and not line.startswith("#"):
            lon, lat = line.split()[:2]
            current.append((float(lon), float(lat)))
    if current:
        out.append(current)
    return out


def inside(point, polygon):
    x, y = point
    result = False
    j = len(polygon) - 1
    for i in range(len(polygon)):
        xi, yi = polygon[i]
        xj, yj = polygon[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def neighbours(x, y, n):
    odd = y & 1
    steps = [(-1, 0), (1, 0), (odd - 1, -1), (odd, -1), (odd - 1, 1), (odd, 1)]
    for dx, dy in steps:
        if 0 <= x + dx < n and 0 <= y + dy < n:
            yield x + dx, y + dy


class Grid:
    def __init__(self, west, north, east, n):
        self.west, self.north, self.n = west, north, n
        self.dlon = (east - west) / n
        mid = math.radians(north - 0.375 * n * self.dlon)
        self.dlat = 0.75 * self.dlon * math.cos(mid)
        self.south = north - self.dlat * (n + 0.5)

    def centre(self, x, y):
        return (self.west + (x + 0.5 + 0.5 * (y & 1)) * self.dlon, self.north - (y + 0.5) * self.dlat)

    def hex_of(self, lon, lat):
        y = round((self.north - lat) / self.dlat - 0.5)
        x = round((lon - self.west) / self.dlon - 0.5 - 0.5 * (y & 1))
        return x, y

    def on_map(self, x, y):
        return 0 <= x < self.n and 0 <= y < self.n


def parse_point(word):
    lon, lat = word.split(",")
    return float(lon), float(lat)


def read_lines(path):
    """The theatre's lines with their places, includes read in their place."""
    lines = []
    for number, raw in enumerate(open(path, encoding="utf-8").read().splitlines(), 1):
        words = raw.split()
        if words and words[0] == "include":
            lines += read_lines(os.path.join(os.path.dirname(path), words[1]))
        else:
            lines.append((f"{path}:{number}", raw))
    return lines


def thin_rivers(terrain, beneath, sites, n):
    """Thins the rivers to chains: while three river hexes touch one another, gives one of them
    back the land it covers. A hex goes only when the rivers it joins stay joined without it and,
    if it touches open water, its river still reaches the water; of the three, the one with most
    river neighbours goes first, one at a river's mouth last. Where three branches meet in the
    three hexes, one of them goes and its branch is led back to the river over open land."""
    rivers = {xy for xy in beneath if terrain[xy[1]][xy[0]] in RIVERS and xy not in sites}
    river_next = lambda xy: [q for q in neighbours(*xy, n) if q in rivers]
    at_water = lambda xy: any(terrain[b][a] in WATER for a, b in neighbours(*xy, n))
    in_triangle = lambda xy: any(b in river_next(xy) for a in river_next(xy) for b in river_next(a))

    def component(first):
        reached, queue = {first}, [first]
        while queue:
            for step in river_next(queue.pop()):
                if step not in reached:
                    reached.add(step)
                    queue.append(step)
        return reached

    def cut_off(hexxy):
        """The river neighbours of hexxy that lose their way to the others without it."""
        rest = river_next(hexxy)
        rivers.discard(hexxy)
        reached = component(rest[0])
        rivers.add(hexxy)
        if at_water(hexxy) and not any(at_water(q) for q in reached):
            return None
        return [q for q in rest if q not in reached]

    def remove(hexxy):
        rivers.discard(hexxy)
        terrain[hexxy[1]][hexxy[0]] = beneath[hexxy]

    def reroute(gone, stranded):
        """Removes gone and leads the branch at stranded back to the river over the shortest way
        of open land that touches no other river hex on the way."""
        letter = terrain[gone[1]][gone[0]]
        remove(gone)
        branch = component(stranded)
        main = component(next(q for q in river_next(gone) if q not in branch))
        free = lambda xy: (xy not in rivers and xy not in sites and xy != gone
                           and terrain[xy[1]][xy[0]] not in WATER | {"#"})
        came = {}
        queue = deque()
        for xy in {q for b in branch for q in neighbours(*b, n)}:
            if free(xy) and len(river_next(xy)) == 1:
                came[xy] = None
                queue.append(xy)
        for xy in [q for q in {q for b in branch for q in neighbours(*b, n)} if free(q)]:
            touch = river_next(xy)
            if len(touch) == 2 and sum(q in main for q in touch) == 1 and sum(q in branch for q in touch) == 1 \
                    and touch[1] not in neighbours(*touch[0], n):
                queue.appendleft(xy)
                came[xy] = None
        while queue:
            here = queue.popleft()
            touch = river_next(here)
            if any(q in main for q in touch):
                while here is not None:
                    beneath[here] = terrain[here[1]][here[0]]
                    terrain[here[1]][here[0]] = letter
                    rivers.add(here)
                    here = came[here]
                return True
            for step in neighbours(*here, n):
                if step not in came and free(step) and (not river_next(step) or
                                                         (len(river_next(step)) == 1 and river_next(step)[0] in main)):
                    came[step] = here
                    queue.append(step)
        rivers.add(gone)
        terrain[gone[1]][gone[0]] = letter
        return False

    def triangles():
        for h in sorted(rivers, key=lambda xy: (xy[1], xy[0])):
            around = river_next(h)
            for a in around:
                for b in river_next(a):
                    if b in around:
                        yield h, a, b

    stuck = set()
    while True:
        for triangle in triangles():
            if frozenset(triangle) in stuck:
                continue
            order = sorted(triangle, key=lambda xy: (at_water(xy), -len(river_next(xy))))
            lost = {xy: cut_off(xy) for xy in order}
            gone = next((xy for xy in order if lost[xy] == []), None)
            if gone is not None:
                remove(gone)
                break
            if any(lost[xy] and len(lost[xy]) == 1 and reroute(xy, lost[xy][0]) for xy in order):
                break
            stuck.add(frozenset(triangle))
        else:
            return


def main(path):
    spec = {"areas": [], "lines": [], "sites": [], "roads": [], "parties": [], "pass": [],
            "rivers": [], "deep": [], "closed": [], "shoals": []}
    for where, raw in read_lines(path):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        key = words[0]
        if key == "output":
            spec["output"] = os.path.join(os.path.dirname(path), words[1])
        elif key == "frame":
            spec["frame"] = tuple(float(v) for v in words[1:4])
        elif key == "size":
            spec["size"] = int(words[1])
            spec["pass"].append(line)
        elif key in ("rivers", "deep"):
            spec[key] = [int(v) for v in words[1:]]
        elif key == "land_min":
            spec["land_min"] = int(words[1])
        elif key == "river_min":
            spec["river_min"] = int(words[1])
        elif key == "closed":
            spec["closed"] = words[1:]
        elif key in ("area", "line"):
            values = [float(v) for v in words[2:]]
            spec[key + "s"].append((words[1], list(zip(values[0::2], values[1::2])), where))
        elif key == "shoal":
            values = [float(v) for v in words[1:]]
            spec["shoals"].append(list(zip(values[0::2], values[1::2])))
        elif key == "site":
            spec["sites"].append((words[1], words[2], float(words[3]), float(words[4]), words[5:], where))
        elif key == "road":
            spec["roads"].append((words[1:], where))
        elif key == "party":
            spec["parties"].append((words[1:], where))
        elif key in PASS_WORDS:
            spec["pass"].append(line)
        else:
            sys.exit(f"{where}: unknown line '{key}'")
    n = spec["size"]
    west, north, east = spec["frame"]
    grid = Grid(west, north, east, n)
    home = tempfile.mkdtemp(prefix="theatre-gmt-")
    region = f"-R{west - 0.5}/{east + 0.5}/{grid.south - 0.5}/{north + 0.5}"

    # Land, lakes and sea: five by five samples in every hex.
    samples = {}
    points = []
    for y in range(n):
        for x in range(n):
            lon, lat = grid.centre(x, y)
            for i in range(5):
                for j in range(5):
                    points.append((x, y, lon + (i - 2) * grid.dlon / 5, lat + (j - 2) * grid.dlat / 5))
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, dir=home) as f:
        for _, _, lon, lat in points:
            f.write(f"{lon:.5f} {lat:.5f}\n")
        sample_file = f.name
    # -N: ocean/land/lake/island in a lake/pond as 0/1/2/1/2.
    def kept(mask):
        text = gmt(["gmtselect", sample_file, region, "-Dh", mask], home)
        return {(round(float(a), 5), round(float(b), 5)) for a, b in (l.split()[:2] for l in text.splitlines() if l.strip())}

    land_points = kept("-Ns/k/s/k/s")
    lake_points = kept("-Ns/s/k/s/k")
    for (x, y, lon, lat) in points:
        key = (round(float(f"{lon:.5f}"), 5), round(float(f"{lat:.5f}"), 5))
        counts = samples.setdefault((x, y), [0, 0, 0])
        if key in land_points:
            counts[0] += 1
        elif key in lake_points:
            counts[1] += 1
        else:
            counts[2] += 1
    terrain = [["w"] * n for _ in range(n)]
    for (x, y), (land, lake, sea) in samples.items():
        if land >= spec.get("land_min", 10):
            terrain[y][x] = "."
        elif lake > sea:
            terrain[y][x] = "o"
    # Sites stand on land, however small their island.
    site_hexes = {}
    for type_word, name, lon, lat, rest, where in spec["sites"]:
        x, y = grid.hex_of(lon, lat)
        if not grid.on_map(x, y):
            sys.exit(f"{where}: site {name} at {lon}, {lat} lies off the map")
        if (x, y) in site_hexes.values():
            sys.exit(f"{where}: site {name} shares its hex with another site")
        site_hexes[name] = (x, y)
        if terrain[y][x] in WATER:
            terrain[y][x] = "."

    land = lambda x, y: terrain[y][x] not in WATER
    # Closed countries.
    for code in spec["closed"]:
        for polygon in segments(gmt(["coast", region, "-Dh", f"-E{code}", "-M"], home)):
            for y in range(n):
                for x in range(n):
                    if land(x, y) and inside(grid.centre(x, y), polygon):
                        terrain[y][x] = "#"
    # Relief, forest, desert, marsh.
    for letter, polygon, _ in spec["areas"]:
        for y in range(n):
            for x in range(n):
                if land(x, y) and terrain[y][x] != "#" and inside(grid.centre(x, y), polygon):
                    terrain[y][x] = letter

    def walk(polyline):
        """The hexes a polyline passes, sampled every fifth of a hex."""
        passed = []
        for (lon0, lat0), (lon1, lat1) in zip(polyline, polyline[1:]):
            length = math.hypot((lon1 - lon0) / grid.dlon, (lat1 - lat0) / grid.dlat)
            steps = max(1, int(length * 5))
            for s in range(steps + 1):
                t = s / steps
                hexxy = grid.hex_of(lon0 + (lon1 - lon0) * t, lat0 + (lat1 - lat0) * t)
                if grid.on_map(*hexxy) and (not passed or passed[-1] != hexxy):
                    passed.append(hexxy)
        return passed

    for letter, polyline, _ in spec["lines"]:
        for x, y in walk(polyline):
            if land(x, y) and terrain[y][x] != "#":
                terrain[y][x] = letter
    # Rivers: the GSHHG river lines of the chosen levels, on open land only.
    beneath = {}
    for letter, levels in (("~", spec["rivers"]), ("=", spec["deep"])):
        for level in levels:
            for polyline in segments(gmt(["coast", region, "-Dh", f"-I{level}", "-M"], home)):
                passed = walk(polyline)
                if len(set(passed)) < spec.get("river_min", 1):
                    continue
                for x, y in passed:
                    if land(x, y) and terrain[y][x] not in "#":
                        beneath.setdefault((x, y), terrain[y][x])
                        terrain[y][x] = letter
    thin_rivers(terrain, beneath, set(site_hexes.values()), n)
    # Shallow sea along the coasts.
    for y in range(n):
        for x in range(n):
            if terrain[y][x] == "w" and any(land(a, b) for a, b in neighbours(x, y, n)):
                terrain[y][x] = "-"
    for polygon in spec["shoals"]:
        for y in range(n):
            for x in range(n):
                if terrain[y][x] == "-" and inside(grid.centre(x, y), polygon):
                    terrain[y][x] = "s"
    # Site letters.
    site_lines = []
    for type_word, name, lon, lat, rest, where in spec["sites"]:
        x, y = site_hexes[name]
        type_number = int(type_word) if type_word.isdigit() else 27 + SITE_LETTERS.index(type_word)
        terrain[y][x] = SITE_LETTERS[type_number - 27]
        site_lines.append(f"# {name}")
        site_lines.append(f"site {type_number} {x} {y} {' '.join(rest)}".rstrip())

    # Roads: breadth-first over land hexes (rivers forded, sites passed), straight where it can.
    def road_path(a, b):
        ax, ay = site_hexes[a]
        bx, by = site_hexes[b]
        start, goal = (ax, ay), (bx, by)
        came = {start: None}
        queue = deque([start])
        while queue:
            here = queue.popleft()
            if here == goal:
                break
            steps = sorted(neighbours(*here, n), key=lambda p: math.dist(grid.centre(*p), grid.centre(*goal)))
            for step in steps:
                if step not in came and terrain[step[1]][step[0]] not in WATER | {"#"}:
                    came[step] = here
                    queue.append(step)
        if goal not in came:
            return None
        path = [goal]
        while came[path[-1]] is not None:
            path.append(came[path[-1]])
        return path[::-1]

    road_lines = []
    for names, where in spec["roads"]:
        chain = []
        for a, b in zip(names, names[1:]):
            for name in (a, b):
                if name not in site_hexes:
                    sys.exit(f"{where}: road names no site {name}")
            steps = road_path(a, b)
            if steps is None:
                sys.exit(f"{where}: no land path from {a} to {b}")
            chain += steps if not chain else steps[1:]
        road_lines.append(f"# {' - '.join(names)}")
        road_lines.append("road " + " ".join(f"{x} {y}" for x, y in chain))

    # Parties.
    taken = set()
    party_lines = []
    for words, where in spec["parties"]:
        nation, weapon, kind, at = words[:4]
        rest = words[4:]
        count = 1
        if "count" in rest:
            i = rest.index("count")
            count = int(rest[i + 1])
            del rest[i:i + 2]
        if at in site_hexes:
            origin = site_hexes[at]
        else:
            lon, lat = parse_point(at)
            origin = grid.hex_of(lon, lat)
            if not grid.on_map(*origin):
                sys.exit(f"{where}: party at {at} lies off the map")
        if "exact" in rest:
            rest.remove("exact")
            flags = " ".join(rest)
            for i in range(count):
                party_lines.append(f"party {nation} {weapon} {origin[0] + i} {origin[1]} {flags}".rstrip())
                taken.add((origin[0] + i, origin[1]))
            continue
        if kind == "air" or "stowed" in rest:
            if at not in site_hexes:
                sys.exit(f"{where}: stowed parties need a site")
            flags = rest if "stowed" in rest else rest + ["stowed"]
            party_lines.append(f"party {nation} {weapon} {origin[0]} {origin[1]} count {count} {' '.join(flags)}".rstrip())
            continue
        if kind not in STANDS:
            sys.exit(f"{where}: party kind {kind} is none of {', '.join(STANDS)} or air")
        fits = lambda x, y: terrain[y][x] in STANDS[kind]
        seen = {origin}
        queue = deque([origin])
        placed = 0
        while queue and placed < count:
            here = queue.popleft()
            if here not in taken and fits(*here):
                taken.add(here)
                party_lines.append(f"party {nation} {weapon} {here[0]} {here[1]} {' '.join(rest)}".rstrip())
                placed += 1
            for step in neighbours(*here, n):
                if step not in seen:
                    seen.add(step)
                    queue.append(step)
        if placed < count:
            sys.exit(f"{where}: room for {placed} of {count} parties near {at}")

    out = [f"# Made by tools/mapgeo/theatre_map.py from {os.path.relpath(path, os.path.dirname(spec['output']))}:",
           "# coasts, lakes, rivers and borders from GSHHG/DCW (GMT); edit the theatre, not this file.",
           f"# Frame: longitude {west} to {east}, latitude {north} down to {grid.south:.2f}."]
    out += [l for l in spec["pass"] if l.split()[0] in ("title", "size", "turns", "fog")]
    out += ["row " + "".join(row) for row in terrain]
    out += [l for l in spec["pass"] if l.split()[0] == "nation"]
    out += site_lines + road_lines + party_lines
    with open(spec["output"], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: theatre_map.py THEATRE")
    main(sys.argv[1])
