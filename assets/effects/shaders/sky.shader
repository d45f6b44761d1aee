// The gradient sky behind a scene: vertex colours from top to bottom, a soft sun and a horizon that takes on the fog.
#pragma mode opaque
#pragma queue 1000
#pragma property vec4 _Color 0 0 0 1
// x, y: where the sun stands on the plane; z: its size; w: how much wider than high it is.
#pragma property vec4 _Vector 0 0 10 1
#pragma property float _Falloff 0.5
#pragma property float _FogInfluence 1
uniform float _SkyVignette;

vec4 Shade() {
    vec3 sky = vColor.rgb;

    vec2 fromSun = vWorld.xy - _Vector.xy;
    fromSun.x /= max(_Vector.w, 0.001);
    float size = max(_Vector.z, 0.001);
    float sun = 1.0 - smoothstep(size * (1.0 - clamp(_Falloff, 0.0, 1.0)), size, length(fromSun));
    sky += _Color.rgb * _Color.a * sun;

    // The lower half melts into the fog, so the ground's far edge meets the sky without a seam.
    float horizon = clamp(1.0 - vUv.y * 2.0, 0.0, 1.0) * clamp(_FogInfluence, 0.0, 1.0);
    sky = mix(sky, _FogColor.rgb, horizon * horizon);
    return vec4(sky * _SkyVignette, 1.0);
}
