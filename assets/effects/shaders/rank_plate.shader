// The pedestal under a unit in the menus: lit stone whose sides burn in the glow colour, in bands that scroll around
// it. _AlphaIntensity is how strongly the glow shows, _FlameIntensity how bright the bands are, _FlameTile how many
// go around, and _ScrollSpeed how fast they turn; a dark plate has a black glow and no flame.
#pragma mode blend
#pragma state _ZWrite 0
#pragma state _ZTest 8
#pragma state _RenderCull 2
#pragma property vec4 _Color 1 0.4775 0 1
#pragma property vec4 _TintColor 1 1 1 1
#pragma property float _AlphaIntensity 0.8
#pragma property float _FlameIntensity 1.2
#pragma property float _FlameTile 3
#pragma property float _ScrollSpeed 0.25

vec4 Shade() {
    vec4 base = texture(_MainTex, vUv) * vColor * _TintColor;
    vec3 color = base.rgb * Lighting();
    float side = 1.0 - abs(normalize(vNormal).y);
    float band = 0.5 + 0.5 * sin((vUv.x * _FlameTile + _Time * _ScrollSpeed) * 6.2831853);
    float glow = clamp(_AlphaIntensity, 0.0, 1.0) * (0.35 + 0.65 * band * _FlameIntensity) * side;
    color = mix(color, _Color.rgb, clamp(glow * _Color.a, 0.0, 1.0));
    return vec4(color, 1.0);
}
