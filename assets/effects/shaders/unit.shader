// Units and props: lit, colour-graded and rim-lit, with the scene's distance and height fog.
#pragma mode opaque
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _TintColor 1 1 1 1
// A flash over the whole model: rgb its colour, a its strength.
#pragma property vec4 _Flash 1 1 1 0
uniform vec4 _GlobalHighlightColor;
uniform vec4 _GlobalShadowColor;
uniform float _GlobalSaturation;
uniform vec4 _GlobalTintColor;
uniform vec4 _GlobalRimColor;
uniform float _GlobalRimPower;
uniform vec4 _GlobalVerticalFogColor;
uniform float _GlobalVerticalFogStart;
uniform float _GlobalVerticalFogEnd;
uniform float _GlobalVignetteColor;

vec3 Graded(vec3 color) {
    float luminance = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(vec3(luminance), color, _GlobalSaturation);
    color = mix(_GlobalShadowColor.rgb, _GlobalHighlightColor.rgb, color);
    return color * _GlobalTintColor.rgb;
}

// The scene publishes its fog distances as 1 minus the distance.
float FogAmount() {
    float start = 1.0 - _FogRange.x;
    float end = 1.0 - _FogRange.y;
    float span = end - start;
    if (_FogRange == vec2(0.0) || span <= 0.0) {
        return 0.0;
    }
    return clamp((distance(vWorld, _CameraPosition) - start) / span, 0.0, 1.0);
}

// A haze that thickens from the start height up to the end height.
float HeightFog() {
    float span = _GlobalVerticalFogEnd - _GlobalVerticalFogStart;
    return span <= 0.0 ? 0.0 : clamp((vWorld.y - _GlobalVerticalFogStart) / span, 0.0, 1.0) * _GlobalVerticalFogColor.a;
}

vec4 Shade() {
    vec4 base = texture(_MainTex, vUv) * vColor * _Color * _TintColor;
    vec3 color = Graded(base.rgb) * Lighting();

    vec3 toCamera = normalize(_CameraPosition - vWorld);
    float rim = pow(1.0 - clamp(dot(normalize(vNormal), toCamera), 0.0, 1.0), max(_GlobalRimPower, 0.01));
    color += _GlobalRimColor.rgb * _GlobalRimColor.a * rim * 0.5;

    color = mix(color, _Flash.rgb, _Flash.a);
    color = mix(color, _GlobalVerticalFogColor.rgb, HeightFog());
    color = mix(color, _FogColor.rgb, FogAmount());
    float vignette = _GlobalVignetteColor == 0.0 ? 1.0 : _GlobalVignetteColor;
    return vec4(color * vignette, 1.0);
}
