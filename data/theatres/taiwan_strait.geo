# The Taiwan Strait: the Fujian coast from Fuzhou and Matsu down past Xiamen and Kinmen, the
# Penghu islands in the strait, Taiwan from Keelung to Kaohsiung, at about 9 km a hex; the
# frame and the relief the two Taiwan scenarios share.
frame 117.8 26.25 123.4
size 64
rivers 1 2 3
river_min 4
# Fujian: coastal hills rising to the Daiyun and Wuyi mountains inland.
area h 117.8 26.25 119.9 26.25 119.6 25.5 119.0 25.0 118.4 24.4 117.8 24.0
area m 117.8 26.25 118.9 26.25 118.6 25.6 118.1 25.0 117.8 24.8
area T 118.0 25.9 118.7 26.1 118.9 25.6 118.4 25.3 118.0 25.4
# Taiwan: the Central Mountain Range and the Snow Mountains, the Yushan massif, the forested
# foothills; the western plains stay flat, the Lanyang plain at Yilan.
area T 121.0 25.0 121.6 24.9 121.6 24.0 121.1 23.0 120.6 22.35 120.4 22.6 120.7 23.5 120.8 24.3
area m 121.1 24.85 121.6 24.8 121.55 24.2 121.3 23.5 121.0 22.7 120.75 22.35 120.8 23.3 121.0 24.2
area M 121.15 24.5 121.45 24.45 121.35 23.9 121.1 23.3 120.9 23.4 121.0 24.0
area h 121.35 23.6 121.55 23.6 121.45 22.9 121.2 22.9
area . 121.65 24.85 121.9 24.85 121.9 24.6 121.65 24.6
