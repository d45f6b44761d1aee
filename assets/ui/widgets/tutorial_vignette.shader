// The tutorial's darkening: the colour's alpha over the whole screen, except inside up to four soft holes. Each slot
// gives a hole's centre in the world (x, y), its half height scaled by its falloff (z) and the falloff (w); its
// roundness is the hole's height over its width. The vertices carry their place in the world as the second texture
// coordinates.
#pragma mode blend
#pragma property vec4 _Color 1 1 1 0
#pragma property vec4 _Location_01 0 0 0 1
#pragma property vec4 _Location_02 0 0 0 1
#pragma property vec4 _Location_03 0 0 0 1
#pragma property vec4 _Location_04 0 0 0 1
#pragma property float _Roundness_01 0
#pragma property float _Roundness_02 0
#pragma property float _Roundness_03 0
#pragma property float _Roundness_04 0

float Hole(vec4 location, float roundness) {
    if (location.z <= 0.0) {
        return 1.0;
    }
    vec2 offset = vUv2 - location.xy;
    offset.x *= roundness;
    float distance = length(offset) / location.z;
    float edge = 0.35 / max(location.w, 0.1);
    return smoothstep(1.0 - edge, 1.0 + edge, distance);
}

vec4 Shade() {
    float dark = Hole(_Location_01, _Roundness_01) * Hole(_Location_02, _Roundness_02) *
                 Hole(_Location_03, _Roundness_03) * Hole(_Location_04, _Roundness_04);
    vec4 color = vec4(vColor.rgb * 0.0, vColor.a * _Color.a * dark);
    return Premultiply(color);
}
