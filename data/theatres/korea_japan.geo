# Southern Korea, the Korea and Tsushima straits, Kyushu, Shikoku and western Honshu to Osaka
# at about 14 km a hex: the frame and the relief the scenarios of this theatre share.
frame 126.0 38.5 136.0
size 64
rivers 1 2 3
river_min 6

# Korea: hill country, the Taebaek range down the east coast and the Sobaek range across to
# the south-west; the Han basin, the Honam plain and the Nakdong basin round Daegu; Hallasan.
area h 126.6 38.5 128.3 38.5 128.2 37.5 128.7 36.4 129.3 35.9 129.2 35.2 128.0 34.8 126.6 34.5 126.4 35.2 126.9 36.2 126.8 37.2
area m 128.3 38.5 129.0 38.5 129.45 36.5 129.3 35.9 128.7 36.4 128.2 37.5
area m 128.4 37.0 128.8 36.7 127.9 35.6 127.4 35.1 127.1 35.3 127.7 36.1
area . 126.6 37.75 127.2 37.7 127.3 37.4 126.8 37.2
area . 126.6 36.1 127.2 36.1 127.1 35.5 126.6 35.5
area . 128.3 36.1 128.8 36.1 128.8 35.6 128.3 35.6
area m 126.4 33.45 126.65 33.45 126.65 33.3 126.4 33.3
# Kyushu: hills, the central mountains and Aso; the Fukuoka, Tsukushi and Kumamoto plains.
area h 129.6 33.9 131.0 34.0 131.9 33.4 131.9 32.4 129.6 32.4 129.6 33.3
area m 130.9 33.4 131.5 33.2 131.7 32.4 130.8 32.4 130.7 32.9
area M 131.0 33.0 131.2 33.0 131.2 32.8 131.0 32.8
area . 130.2 33.7 130.6 33.7 130.6 33.4 130.2 33.4
area . 130.2 33.4 130.7 33.4 130.7 33.1 130.2 33.1
area . 130.5 32.95 130.9 32.95 130.9 32.65 130.5 32.65
# Western Honshu: hills, the forested Chugoku highlands and their spine, the Kii mountains;
# the Okayama and Osaka plains. Shikoku: hills and the Shikoku mountains.
area h 130.8 34.5 131.6 34.8 133.0 35.6 134.5 35.7 136.0 35.7 136.0 34.3 134.0 34.4 132.0 33.9 130.9 33.9
area T 131.5 34.6 133.0 35.3 134.5 35.4 135.3 35.2 134.4 34.9 133.0 34.8 131.8 34.3
area m 132.4 35.0 133.3 35.3 134.3 35.3 133.6 35.05
area m 135.4 34.4 136.0 34.4 136.0 33.4 135.3 33.6
area . 135.3 34.85 135.75 34.85 135.75 34.45 135.3 34.45
area . 133.7 34.75 134.1 34.75 134.1 34.55 133.7 34.55
area h 132.0 34.3 134.8 34.4 134.8 33.2 132.0 32.7
area m 132.6 33.9 134.3 34.0 134.6 33.8 134.0 33.5 132.8 33.3 132.5 33.5
