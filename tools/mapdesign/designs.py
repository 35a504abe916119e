"""One design per map key: a list of (Track, point count) per path, in path order."""
from geom import Track, ellipse_spiral, heading_of

DESIGNS = {}


def design(fn):
    DESIGNS[fn.__name__] = fn
    return fn


def spiral_heading(f, t, dt=1e-4):
    return heading_of(f(t), f(t + dt))


@design
def ye_death_spiral(counts):
    head = [(-68.8, 448.5), (-54.4, 435.85), (-40.5, 422.7)]
    tail = [(139.9, 462.6), (141.9, 446.6), (147.9, 429.05)]
    cx, cy = 235.4, 407.25
    f, turn = ellipse_spiral(cx, cy, 212, 318, 100, 206, 200, 150 + 720)
    t = Track(head)
    t.curve_to(*f(0), spiral_heading(f, 0))
    t.shape(f, turn)
    t.curve_to(*tail[0], heading_of(tail[0], tail[1]), pull=0.3)
    t.ending(tail)
    return [t.points(counts[0])]


@design
def hold_the_line(counts):
    head = [(548.4, 106.3), (532.4, 106.3), (511.4, 106.3), (478.4, 106.25), (440.4, 106.25)]
    tail = [(409.4, 614.25), (409.4, 515.25), (296.4, 515.25), (173.45, 515.25)]
    t = Track(head).corners([(70, 106.25), (70, 280), (440, 280), (440, 430), (70, 430),
                             (70, 614.25), tail[0]], r=0)
    return [t.ending(tail).points(counts[0])]


@design
def Shiver_Me_Timbers(counts):
    head0 = [(-53.55, 100.3), (-34.55, 100.3), (-18.55, 100.3), (0.4, 100.3), (19.4, 100.3)]
    tail0 = [(120.4, 351.3), (119.4, 322.3), (120.4, 290.3)]
    t0 = Track(head0).corners([(370, 100.3, 45), (370, 190, 45), (40, 190, 50), (40, 420, 40),
                               (120, 420, 40), tail0[0]])
    head1 = [(556, 673.3), (533, 686.3), (509, 695.3)]
    tail1 = [(349.4, 522.3), (347.4, 553.3)]
    t1 = Track(head1).corners([(90, 695, 42.5), (90, 610, 42.5), (440, 610), (440, 440),
                               (348, 440), tail1[0]])
    return [t0.ending(tail0).points(counts[0]), t1.ending(tail1).points(counts[1])]


@design
def Brethren_Of_The_Coast(counts):
    t = Track([(-40, 150), (-20, 150)]).corners([
        (395, 150), (395, 718), (70, 718), (70, 202), (343, 202), (343, 666), (122, 666),
        (122, 420)])
    return [t.points(counts[0])]


@design
def crossbones(counts):
    t = Track([(520, 110), (500, 110)]).corners([
        (80, 110, 27.5), (80, 165, 27.5), (360, 165, 97.5), (360, 360, 97.5), (110, 360, 47.5),
        (110, 455, 47.5), (330, 455, 82.5), (330, 620, 82.5), (100, 620, 27.5), (100, 675, 27.5),
        (390, 675)])
    return [t.points(counts[0])]



def mirrored(pts, cy):
    """The same layout turned half a turn about (240, cy)."""
    return [(480 - p[0], 2 * cy - p[1]) + tuple(p[2:]) for p in pts]


def corner_track(pts, count, r=40):
    """A track that starts with its first two points and rounds every later corner."""
    return Track(pts[:2]).corners(pts[2:], r).points(count)


@design
def hands_of_doom(counts):
    p0 = [(-40, 105), (-20, 105), (415, 105, 47.5), (415, 200, 47.5), (60, 200, 42.5),
          (60, 285, 42.5), (415, 285, 37.5), (415, 360, 37.5), (160, 360)]
    p1 = [(520, 710), (500, 710), (60, 710, 50), (60, 610, 50), (415, 610, 42.5), (415, 525, 42.5),
          (60, 525, 37.5), (60, 450, 37.5), (320, 450)]
    return [corner_track(p0, counts[0]), corner_track(p1, counts[1])]


@design
def shipping_lanes(counts):
    pts = [(520, 120), (500, 120), (70, 120, 27.5), (70, 175, 27.5), (400, 175, 85), (400, 345, 85),
           (135, 345, 65), (135, 475, 65), (350, 475, 85), (350, 645, 85), (80, 645, 25),
           (80, 695, 25), (400, 695)]
    return [corner_track(pts, counts[0])]


@design
def scurvy_serpent(counts):
    pts = [(520, 120), (500, 120), (140, 120, 60), (140, 240, 60), (360, 240, 60), (360, 360, 60),
           (140, 360, 60), (140, 480, 60), (360, 480, 60), (360, 600, 60), (120, 600)]
    return [corner_track(pts, counts[0])]


@design
def high_seas(counts):
    pts = [(520, 115), (500, 115), (70, 115), (70, 195), (380, 195, 67.5), (380, 330, 67.5),
           (100, 330, 45), (100, 420, 45), (340, 420, 40), (340, 500, 40), (60, 500),
           (60, 680), (400, 680)]
    return [corner_track(pts, counts[0])]


@design
def whirlpools(counts):
    def whirl(entry, centre, r0, r1, th0, count):
        f, turn = ellipse_spiral(centre[0], centre[1], r0, r0, r1, r1, th0, th0 + 430)
        t = Track(entry[:2]).line(*entry[2])
        t.curve_to(*f(0), spiral_heading(f, 0))
        return t.shape(f, turn).points(count)
    p0 = whirl([(520, 340), (500, 340), (200, 340)], (110, 190), 92, 40, 90, counts[0])
    p1 = whirl([(-40, 460), (-20, 460), (260, 460)], (360, 600), 95, 42, -90, counts[1])
    return [p0, p1]


@design
def raid_of_terror(counts):
    pts = [(520, 100), (500, 100), (40, 100), (40, 700), (440, 700), (440, 540), (165, 540),
           (165, 250, 37.5), (90, 250, 37.5), (90, 480)]
    return [corner_track(pts, counts[0])]


@design
def dead_reckoning(counts):
    pts = [(520, 170), (500, 170), (60, 170), (60, 710), (455, 710), (455, 215), (110, 215),
           (110, 650), (390, 650), (390, 260), (160, 260), (160, 600), (300, 600)]
    return [corner_track(pts, counts[0])]


@design
def bermuda_triangle(counts):
    pts = [(520, 630), (500, 630), (45, 630, 30), (244, 115, 25), (427, 585, 30), (110.5, 585, 30),
           (244, 239, 25), (337, 480)]
    return [corner_track(pts, counts[0])]


@design
def come_about(counts):
    pts = [(-40, 670), (-20, 670), (330, 670, 35), (330, 600, 35), (50, 600),
           (50, 420), (330, 420, 35), (330, 350, 35), (120, 350, 35), (120, 280, 35), (300, 280)]
    return [corner_track(pts, counts[0])]


@design
def treasure_hunt(counts):
    pts = [(520, 160), (500, 160), (200, 160, 45), (200, 340, 45), (410, 340, 45), (410, 430, 45),
           (70, 430, 45), (70, 520, 45), (380, 520)]
    return [corner_track(pts, counts[0])]


@design
def behind_these_pirate_eyes(counts):
    pts = [(520, 110), (500, 110), (150, 110, 60), (150, 290, 50), (330, 290, 50), (330, 600, 50),
           (130, 600)]
    return [corner_track(pts, counts[0])]


@design
def treacherous_reef(counts):
    pts = [(520, 120), (500, 120), (60, 120), (60, 200), (420, 200), (420, 280), (55, 280),
           (55, 470), (400, 470), (400, 560), (70, 560), (70, 650), (400, 650)]
    return [corner_track(pts, counts[0], r=20)]


@design
def sea_monster(counts):
    pts = [(520, 230), (500, 230), (90, 230, 42.5), (90, 315, 42.5), (340, 315, 42.5),
           (340, 400, 42.5), (220, 400, 42.5), (220, 485, 42.5), (400, 485, 42.5), (400, 570, 42.5),
           (220, 570, 42.5), (220, 655, 42.5), (420, 655)]
    return [corner_track(pts, counts[0])]


@design
def Isthmus_of_Panama(counts):
    p0 = [(-40, 110), (-20, 110), (420, 110), (420, 340), (50, 340), (50, 155), (370, 155),
          (370, 295), (160, 295)]
    return [corner_track(p0, counts[0]), corner_track(mirrored(p0, 398.6), counts[1])]


@design
def trade_winds(counts):
    pts = [(-40, 120), (-20, 120), (300, 120, 50), (300, 220, 50), (80, 220, 45), (80, 310, 45),
           (420, 310, 45), (420, 400, 45), (150, 400, 45), (150, 490, 45), (400, 490, 45),
           (400, 580, 45), (80, 580)]
    return [corner_track(pts, counts[0])]


@design
def sands_of_time(counts):
    pts = [(-40, 105), (-20, 105), (440, 105, 30), (265, 400, 40), (390, 695, 30), (90, 695, 30),
           (215, 400, 40), (120, 240)]
    return [corner_track(pts, counts[0])]


@design
def slimey_pete(counts):
    pts = [(-40, 130), (-20, 130), (400, 130, 70), (400, 386, 70), (100, 386, 70), (100, 640, 70),
           (380, 640)]
    return [corner_track(pts, counts[0])]


@design
def landfall(counts):
    pts = [(520, 240), (500, 240), (60, 240), (60, 670), (430, 670), (430, 290), (120, 290),
           (120, 610), (300, 610)]
    return [corner_track(pts, counts[0])]


@design
def plunder_path(counts):
    p0 = [(-40, 110), (-20, 110), (400, 110, 45), (400, 330), (60, 330), (60, 200)]
    p1 = [(-40, 690), (-20, 690), (400, 690), (400, 470), (60, 470), (60, 600)]
    return [corner_track(p0, counts[0]), corner_track(p1, counts[1])]


@design
def powder_monkey(counts):
    pts = [(-40, 110), (-20, 110), (300, 110, 45), (300, 200, 45), (50, 200), (50, 420),
           (420, 420), (420, 690), (110, 690)]
    return [corner_track(pts, counts[0])]


@design
def shipwreck_cove(counts):
    p0 = [(-40, 370), (-20, 370), (430, 370), (430, 110), (200, 110), (200, 280), (350, 280)]
    return [corner_track(p0, counts[0]), corner_track(mirrored(p0, 400), counts[1])]

