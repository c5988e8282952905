#!/usr/bin/env python3
# Usage: scripts/draw-meter-pictures.py resources/images
# Draws every picture of the three meters: the meter selection's rows ("shebei<set>"), the device-number
# screen's ("bd_shebei<n>") and the binding guide's steps ("shebei<set>_<step>", "_6" for wide screens).
# Each meter is drawn by one function, and every picture of it carries its model in <title>, so the tests
# can tell which meter a screen shows.
import sys

BODY = '#F5F7FA'
GREY = '#AAB2BD'
SCREEN = '#434A54'
DIGITS = '#A0D468'
RED = '#ED5565'
BLUE = '#2AC4FB'
YELLOW = '#FFCE54'


def pressure_meter(cuff, body):
    # A wide cuffed meter, 140 x 120, showing a reading; `cuff` tells the two pressure meters apart.
    return f'''
  <path d="M20 60 C 0 60 0 90 20 90" fill="none" stroke="{cuff}" stroke-width="4"/>
  <rect x="20" y="20" width="100" height="80" rx="14" fill="{body}" stroke="{GREY}" stroke-width="2"/>
  <rect x="34" y="32" width="72" height="36" rx="4" fill="{SCREEN}"/>
  <text x="100" y="49" font-family="sans-serif" font-size="14" fill="{DIGITS}" text-anchor="end">128</text>
  <text x="100" y="64" font-family="sans-serif" font-size="11" fill="{DIGITS}" text-anchor="end">82</text>
  <circle cx="70" cy="84" r="8" fill="{RED}"/>
'''


def glucose_meter():
    # A tall meter, 140 x 140, with its strip at the bottom.
    return f'''
  <rect x="40" y="10" width="60" height="100" rx="14" fill="{BODY}" stroke="{GREY}" stroke-width="2"/>
  <rect x="50" y="24" width="40" height="30" rx="3" fill="{SCREEN}"/>
  <text x="86" y="45" font-family="sans-serif" font-size="13" fill="{DIGITS}" text-anchor="end">5.6</text>
  <circle cx="70" cy="76" r="7" fill="{BLUE}"/>
  <rect x="64" y="110" width="12" height="16" fill="{YELLOW}"/>
'''


# model, kind, drawing, drawing's height, the picture set of the selection and the guide, the number of the
# device-number screen's picture (its table names the glucose meter's "bd_shebei2", the second pressure
# meter's "bd_shebei3")
METERS = [
    ('VK-RM274T', '无线智能血压计', pressure_meter(BLUE, BODY), 120, 1, 1),
    ('3817-6', '无线智能血压计', pressure_meter('#8AC054', '#FFFFFF'), 120, 2, 3),
    ('R-753R', '无线智能血糖仪', glucose_meter(), 140, 3, 2),
]


def svg(width, height, title, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><title>{title}</title>{body}</svg>\n')


def placed(drawing, x, y, scale=1.0):
    return f'<g transform="translate({x},{y}) scale({scale})">{drawing}</g>'


def step_mark(pressure, step, w, h):
    # What each step points at: the power key, the user choice or the strip, the drop, the upload.
    if step == 1:
        if pressure:
            return f'<circle cx="{w / 2}" cy="{h / 2 + 60}" r="22" fill="none" stroke="{RED}" stroke-width="3"/>'
        return f'<path d="M{w / 2} {h - 30} l0 -40 m-10 10 l10 -10 l10 10" fill="none" stroke="{YELLOW}" stroke-width="4"/>'
    if step == 2:
        if pressure:
            return (f'<text x="{w / 2}" y="{h - 40}" font-family="sans-serif" font-size="22" fill="#656D78" '
                    f'text-anchor="middle">1 / 2</text>')
        return f'<circle cx="{w / 2 + 40}" cy="{h - 50}" r="9" fill="{RED}"/>'
    x = (w - 196) / 2 + 188
    return (f'<path d="M{x} {h / 2 - 80} q30 -30 60 0" fill="none" stroke="{BLUE}" stroke-width="3"/>'
            f'<path d="M{x + 10} {h / 2 - 70} q20 -20 40 0" fill="none" stroke="{BLUE}" stroke-width="3"/>')


def pictures():
    for model, kind, drawing, tall, picture_set, number in METERS:
        title = f'{model} {kind}'
        pressure = tall == 120
        yield f'shebei{picture_set}', svg(175, 140, title, placed(drawing, 20, 0))
        yield f'bd_shebei{number}', svg(160, 160, title, f'<circle cx="80" cy="80" r="78" fill="#EDEEF3"/>'
                                        + placed(drawing, 10, 14))
        for suffix, w, h in (('', 284, 369), ('_6', 339, 443)):
            frame = f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="12" fill="#FFFFFF" stroke="#E6E9ED" stroke-width="2"/>'
            meter = placed(drawing, (w - 196) / 2, (h - tall * 1.4) / 2, 1.4)
            for step in (1, 2, 3):
                yield (f'shebei{picture_set}_{step}{suffix}',
                       svg(w, h, title, frame + meter + step_mark(pressure, step, w, h)))


target = sys.argv[1]
for name, text in pictures():
    with open(f'{target}/{name}.svg', 'w', encoding='utf-8') as out:
        out.write(text)
