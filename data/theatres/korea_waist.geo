# The waist of the Korean peninsula, from Pyongyang, Nampo and Wonsan down to Suwon and Wonju:
# the frame and the relief the Korean scenarios of this theatre share.
frame 125.0 39.30 128.6
size 64
rivers 1 2 3
river_min 5

# Relief: the hill country of the interior, the forested central mountains, the Taebaek range
# and its high spine (Seoraksan), the Masingryong range between Pyongyang and Wonsan.
area h 126.2 39.30 127.9 39.30 127.9 37.17 127.1 37.17 126.7 37.62 126.3 38.0 126.0 38.9
area h 125.0 38.25 125.5 38.15 126.1 38.2 126.2 38.6 125.5 38.5
area T 127.25 38.6 127.9 38.95 127.9 37.17 127.35 37.17 127.15 37.6
area m 127.75 39.2 128.2 38.9 128.6 38.3 128.6 37.17 127.8 37.17 127.6 37.6 127.6 38.4
area M 128.25 38.35 128.55 38.1 128.6 37.6 128.4 37.4 128.2 37.6 128.15 38.0
area m 126.6 39.30 127.35 39.30 127.25 38.75 126.85 38.62 126.5 38.9
# Plains: the Han basin round Seoul, the Imjin valley, the Cheorwon plateau, the Chaeryong
# plain of Hwanghae, the Pyongyang plain; the tidal flats of the Han estuary.
area . 126.62 37.76 127.2 37.72 127.28 37.48 127.05 37.33 126.62 37.40
area . 126.65 37.95 126.95 37.97 126.98 37.82 126.7 37.8
area . 127.08 38.28 127.42 38.28 127.42 38.08 127.1 38.1
area . 125.55 38.62 126.0 38.62 126.0 38.3 125.55 38.3
area . 125.4 39.25 126.0 39.25 126.0 38.85 125.4 38.85
area " 126.50 37.72 126.64 37.72 126.64 37.62 126.50 37.62
